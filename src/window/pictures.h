#pragma once

#include <QImage>
#include <QPainter>
#include <memory>
#include <optional>
#include <vector>

#include "engine/look.h"
#include "window/cache.h"

namespace biluo {

// The picture assets, each drawn once for every size at which it is shown.
class Pictures {
 public:
  // Width over height; nothing when the file cannot be drawn.
  std::optional<float> Aspect(const std::string& name);
  // Paints the picture with its top left at `at`, where it meets `clip`. `size` and the corners' `radius` are in
  // pixels.
  void Draw(QPainter& painter, const QRect& clip, QPoint at, const std::string& name, QSize size, Fit fit, int radius,
            Color tint);
  // The whole picture, drawn anew.
  static QImage Rasterise(const std::string& name, QSize size, Fit fit, int radius, Color tint);
  // Drops the drawn pictures, which a new scene seldom shares with the last: a background is megabytes.
  void Forget() { kept_.Clear(); }

  // A drawn picture as it is kept: in squares, where the squares that repeat one another share their pixels. A
  // background is mostly a gradient or a colour, whose squares along a row are alike; a picture whose squares are
  // mostly different is kept whole.
  struct Kept {
    static constexpr int kSide = 32;
    QImage whole;
    QSize size;
    int columns = 0;
    std::vector<QImage> squares;  // row by row
    size_t bytes = 0;             // of pixels held

    static Kept From(QImage image);
    void Draw(QPainter& painter, const QRect& clip, QPoint at) const;
  };

 private:
  std::unordered_map<std::string, std::optional<float>> aspects_;
  Cache<std::shared_ptr<const Kept>> kept_{4 * 1024 * 1024};
};

}  // namespace biluo
