#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <span>

class QWindow;
struct xcb_connection_t;

namespace biluo {

// Shows a window's picture on an X display through a picture in memory shared with it, without waiting for the display:
// right after the parts of a drawing are put, a request is sent whose answer says that the display has read them, and
// that answer is only collected before the picture is painted again, when it has long arrived. Qt's own store instead
// asks the display then, and waits for its answer, whenever a part overlaps what the drawing before sent.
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
  QImage* BeginPaint(QSize pixels);
  // Puts the parts painted on the window.
  void Show(std::span<const QRect> parts);
  // Puts what was shown last on the window again, whole, as when the window comes back into view.
  void ShowAgain();

 private:
  XPresenter(xcb_connection_t* connection, uint32_t window, uint8_t depth);
  bool Make(QSize pixels);
  void Release();
  void Collect();
  void Forget();
  void Put(std::span<const QRect> parts);

  xcb_connection_t* connection_;
  uint32_t window_;
  uint8_t depth_;
  uint32_t context_ = 0;
  int memory_ = -1;
  uchar* bytes_ = nullptr;
  uint32_t segment_ = 0;
  QImage image_;
  // The request whose answer says that the display has read the picture, while it is awaited.
  unsigned answer_ = 0;
  bool awaited_ = false;
};

}  // namespace biluo
