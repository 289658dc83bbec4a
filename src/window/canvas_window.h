#pragma once

#include <QBackingStore>
#include <QMouseEvent>
#include <QWindow>
#include <memory>
#include <vector>

#include "window/field_editor.h"
#include "window/interaction.h"
#include "window/painting.h"
#include "window/x_present.h"

namespace biluo {

// The size that shows a canvas of that size whole and without margins: the window's height, and the width that the
// canvas's shape gives it, made smaller as a whole where the room on the screen is too narrow for it.
QSize SizeForCanvas(QSize window, QSizeF canvas, QSize room);

// The game's window: it shows the running engine's canvas and takes the player's input. The canvas is painted straight
// into a picture that the X display shares, and only where it has changed; only that is sent to the screen. Where the
// display shares no memory, or is not X, Qt's store of the window holds the picture instead.
class CanvasWindow : public QWindow {
 public:
  explicit CanvasWindow(Materials& materials);

  // Paints what has changed since the last call; costs nothing when nothing has.
  void Refresh();

 private:
  // Takes the shape of a canvas that has become wider or narrower, as the screen's width setting makes it.
  void FollowCanvas(QSizeF canvas);
  // Paints the parts into Qt's store and sends them.
  void PaintInStore(const std::vector<QRect>& parts, const DisplayList& marks, const Viewport& viewport);

  void exposeEvent(QExposeEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  Viewport ViewportIn(QSizeF room) { return {interaction_.layout().canvas.size(), room}; }
  QPointF OnCanvas(const QSinglePointEvent& event) { return ViewportIn(size()).ToCanvas(event.position()); }

  Materials& materials_;
  Interaction interaction_;
  FieldEditor editor_;
  QBackingStore store_;
  std::unique_ptr<XPresenter> presenter_;
  bool presenterTried_ = false;

  // What is shown, in device pixels, and what it was drawn from.
  QSize painted_;
  DisplayList marks_;
  QRectF canvas_;
  Highlights highlights_;
  uint64_t revision_ = 0;
};

}  // namespace biluo
