#pragma once

#include <QImage>
#include <QRegion>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

class QWindow;
struct xcb_connection_t;

namespace biluo {

// Shows a window's picture on an X display through pictures in memory shared with it, without ever waiting for the
// display. Two pictures take turns: the one painted next is first brought up to date from the one shown, by copying
// what changed in that one since, and each is painted again only once the display has answered a request sent right
// after it was put, which it has long done by then. Qt's own store instead asks the display and waits whenever a part
// overlaps what the drawing before sent.
class XPresenter {
 public:
  // Null where the window is not on an X display, or the display has no shared memory or pixels of another layout.
  static std::unique_ptr<XPresenter> For(QWindow& window);
  ~XPresenter();
  XPresenter(const XPresenter&) = delete;
  XPresenter& operator=(const XPresenter&) = delete;

  // The picture in which to paint the parts, in device pixels: everywhere else it holds what was shown last. A new
  // size must be painted whole. Null when the display would not share memory (a remote one): the presenter is then of
  // no use.
  QImage* BeginPaint(QSize pixels, std::span<const QRect> parts);
  // Puts the parts painted on the window.
  void Show(std::span<const QRect> parts);
  // Puts what was shown last on the window again, whole, as when the window comes back into view.
  void ShowAgain();

 private:
  struct Picture {
    int memory = -1;
    uchar* bytes = nullptr;
    uint32_t segment = 0;
    QImage image;
    // What changed in the other picture since this one was painted.
    QRegion behind;
    // The request whose answer says that the display has read the picture, while it is awaited.
    unsigned answer = 0;
    bool awaited = false;
  };

  XPresenter(xcb_connection_t* connection, uint32_t window, uint8_t depth);
  bool Make(Picture& picture, QSize pixels);
  void Release(Picture& picture);
  void Collect(Picture& picture);
  void Forget(Picture& picture);
  void Put(Picture& picture, std::span<const QRect> parts);

  xcb_connection_t* connection_;
  uint32_t window_;
  uint8_t depth_;
  uint32_t context_ = 0;
  QSize size_;
  std::array<Picture, 2> pictures_;
  int shown_ = 0;
};

}  // namespace biluo
