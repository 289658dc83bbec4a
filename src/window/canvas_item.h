#pragma once

#include <QQuickItem>
#include <memory>
#include <vector>

#include "window/field_editor.h"
#include "window/interaction.h"
#include "window/painting.h"

namespace biluo {

class CanvasTile;

// The one item of the game's window: it shows the running engine's canvas and takes the player's input. The picture
// is shown in tiles, so that a change is drawn again and sent to the screen only where it falls.
class CanvasItem : public QQuickItem {
 public:
  CanvasItem(QQuickItem& holder, Materials& materials);
  ~CanvasItem() override;

  // Paints what has changed since the last call; costs nothing when nothing has.
  void Refresh();

 private:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  void Tile();
  void Show(QRectF area);

  Viewport ViewportIn(QSizeF room) { return {interaction_.layout().canvas.size(), room}; }
  QPointF OnCanvas(const QSinglePointEvent& event) { return ViewportIn(size()).ToCanvas(event.position()); }

  Materials& materials_;
  Interaction interaction_;
  FieldEditor editor_;

  // What is on the screen, in device pixels, and what it was drawn from.
  QImage image_;
  std::vector<Mark> marks_;
  QRectF canvas_;
  Highlights highlights_;
  uint64_t revision_ = 0;
  std::vector<std::unique_ptr<CanvasTile>> tiles_;
  QSizeF tiled_;  // the size that the tiles cover
};

}  // namespace biluo
