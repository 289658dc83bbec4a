#include "window/canvas_item.h"

#include <QPainter>
#include <QQuickWindow>

#include "engine/engine.h"

namespace biluo {
namespace {

constexpr float kUnitsPerWheelNotch = 110;

}  // namespace

CanvasItem::CanvasItem(QQuickItem& holder, Materials& materials)
    : QQuickPaintedItem(&holder),
      materials_(materials),
      interaction_(materials),
      editor_(*this, [this] { interaction_.StopEditing(); }) {
  setOpaquePainting(true);
  setAcceptedMouseButtons(Qt::LeftButton);
  setFocus(true);
}

void CanvasItem::Refresh() {
  setSize(window()->size());
  const double ratio = window()->effectiveDevicePixelRatio();
  const QSize pixels = (size() * ratio).toSize();
  if (pixels.isEmpty()) return;
  if (pixels == image_.size() && revision_ == ScreenRevision() && highlights_ == interaction_.highlights()) return;

  const Layout& layout = interaction_.layout();
  revision_ = ScreenRevision();
  highlights_ = interaction_.highlights();
  std::vector<Mark> marks = ListMarks(layout, highlights_);
  const Viewport viewport = ViewportIn(pixels);
  const bool resized = pixels != image_.size() || layout.canvas != canvas_;
  if (resized) image_ = QImage(pixels, QImage::Format_RGB32);
  for (const QRect& part : resized ? std::vector{image_.rect()} : ChangedParts(marks_, marks, viewport)) {
    Paint(image_, part, marks, viewport, materials_);
    update(QRectF(QPointF(part.topLeft()) / ratio, QSizeF(part.size()) / ratio).toAlignedRect());
  }
  marks_ = std::move(marks);
  canvas_ = layout.canvas;
  editor_.Follow(highlights_.edited ? layout.Find(highlights_.edited) : nullptr, ViewportIn(size()));
}

void CanvasItem::paint(QPainter* painter) { painter->drawImage(boundingRect(), image_); }

void CanvasItem::mousePressEvent(QMouseEvent* event) {
  editor_.Commit();
  interaction_.Press(OnCanvas(*event));
}

void CanvasItem::mouseMoveEvent(QMouseEvent* event) { interaction_.Move(OnCanvas(*event)); }

void CanvasItem::mouseReleaseEvent(QMouseEvent* event) {
  interaction_.Release(OnCanvas(*event));
  Refresh();  // a field takes the keyboard before the next key arrives
}

void CanvasItem::mouseUngrabEvent() { interaction_.Cancel(); }

void CanvasItem::wheelEvent(QWheelEvent* event) {
  const float notches = event->angleDelta().y() / float{QWheelEvent::DefaultDeltasPerStep};
  interaction_.Wheel(OnCanvas(*event), -notches * kUnitsPerWheelNotch);
}

void CanvasItem::keyPressEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  if (event->key() == Qt::Key_Escape) return interaction_.Escape();
  if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z && !highlights_.edited) {
    Engine::Current().PressKey(static_cast<char>(event->key()));
  }
}

}  // namespace biluo
