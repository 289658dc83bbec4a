#pragma once

#include <QImage>
#include <optional>

#include "engine/look.h"
#include "window/cache.h"

namespace biluo {

// The picture assets, each drawn once for every size at which it is shown.
class Pictures {
 public:
  // Width over height; nothing when the file cannot be drawn.
  std::optional<float> Aspect(const std::string& name);
  // `size` and the corners' `radius` are in pixels.
  QImage Rasterise(const std::string& name, QSize size, Fit fit, int radius, Color tint);
  // Drops the drawn pictures, which a new scene seldom shares with the last: a background is megabytes.
  void Forget() { images_.Clear(); }

 private:
  std::unordered_map<std::string, std::optional<float>> aspects_;
  Cache<QImage> images_{4 * 1024 * 1024};
};

}  // namespace biluo
