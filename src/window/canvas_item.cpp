#include "window/canvas_item.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>

#include "engine/engine.h"

namespace biluo {
namespace {

constexpr float kUnitsPerWheelNotch = 110;
constexpr double kTileSide = 120;  // in the window's units: a fight changes a few such squares a frame

}  // namespace

// Draws a tile's part of the canvas's image straight onto the window: the picture is kept once, in the image,
// and not again in each tile. The window keeps what was drawn, so after a change only what changed is drawn again.
class TileNode : public QSGRenderNode {
 public:
  TileNode(QQuickWindow& window, const QImage& image) : window_(window), image_(image) {}

  // `changed` is in the tile's units; empty, it is all of it.
  void Place(QSizeF size, QRectF source, QRectF changed) {
    size_ = size;
    source_ = source;
    changed_ = changed.isEmpty() ? rect() : changed & rect();
    markDirty(QSGNode::DirtyMaterial);
  }

 private:
  void render(const RenderState* state) override {
    QSGRendererInterface* const renderer = window_.rendererInterface();
    auto* const painter =
        static_cast<QPainter*>(renderer->getResource(&window_, QSGRendererInterface::PainterResource));
    if (!painter) return;
    painter->save();
    if (const QRegion* clip = state->clipRegion(); clip && !clip->isEmpty()) painter->setClipRegion(*clip);
    painter->setTransform(matrix()->toTransform());
    const double ratio = source_.width() / size_.width();
    const QRectF from(source_.topLeft() + changed_.topLeft() * ratio, changed_.size() * ratio);
    painter->drawImage(changed_, image_, from);
    painter->restore();
    changed_ = rect();  // drawn for another reason, such as the editor above it, it draws all
  }
  StateFlags changedStates() const override { return {}; }
  RenderingFlags flags() const override { return BoundedRectRendering | OpaqueRendering; }
  QRectF rect() const override { return {QPointF(), size_}; }

  QQuickWindow& window_;
  const QImage& image_;
  QSizeF size_;
  QRectF source_;  // in the image's pixels
  QRectF changed_;
};

// A square of the picture, which it shows from the canvas's image.
class CanvasTile : public QQuickItem {
 public:
  CanvasTile(QQuickItem& canvas, const QImage& image, QRectF area) : QQuickItem(&canvas), image_(image) {
    setFlag(ItemHasContents);
    setZ(-1);  // under the field being edited
    setPosition(area.topLeft());
    setSize(area.size());
  }

  // That part of the canvas item has changed.
  void Show(const QRectF& area) {
    changed_ |= area.translated(-position()) & QRectF(QPointF(), size());
    update();
  }

 private:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override {
    auto* const node = old ? static_cast<TileNode*>(old) : new TileNode(*window(), image_);
    const double ratio = window()->effectiveDevicePixelRatio();
    // The first time, all of it.
    node->Place(size(), QRectF(position() * ratio, size() * ratio), old ? std::exchange(changed_, {}) : QRectF());
    return node;
  }

  const QImage& image_;
  QRectF changed_;  // since the tile was last drawn
};

CanvasItem::CanvasItem(QQuickItem& holder, Materials& materials)
    : QQuickItem(&holder),
      materials_(materials),
      interaction_(materials),
      editor_(*this, [this] { interaction_.StopEditing(); }) {
  setAcceptedMouseButtons(Qt::LeftButton);
  setFocus(true);
}

CanvasItem::~CanvasItem() = default;

void CanvasItem::Tile() {
  tiles_.clear();
  tiled_ = size();
  for (double top = 0; top < tiled_.height(); top += kTileSide) {
    for (double left = 0; left < tiled_.width(); left += kTileSide) {
      const QRectF area(left, top, std::min(kTileSide, tiled_.width() - left),
                        std::min(kTileSide, tiled_.height() - top));
      tiles_.push_back(std::make_unique<CanvasTile>(*this, image_, area));
    }
  }
}

void CanvasItem::Show(QRectF area) {
  for (const auto& tile : tiles_) {
    const QRectF tileArea(tile->position(), tile->size());
    if (tileArea.intersects(area)) tile->Show(area);
  }
}

void CanvasItem::Refresh() {
  setSize(window()->size());
  if (size() != tiled_) Tile();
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
    Show(QRectF(QPointF(part.topLeft()) / ratio, QSizeF(part.size()) / ratio));
  }
  marks_ = std::move(marks);
  canvas_ = layout.canvas;
  editor_.Follow(highlights_.edited ? layout.Find(highlights_.edited) : nullptr, ViewportIn(size()));
}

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
