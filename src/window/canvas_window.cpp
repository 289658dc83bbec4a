#include "window/canvas_window.h"

#include <QPaintDevice>
#include <QScreen>

#include "engine/engine.h"

namespace biluo {
namespace {

constexpr float kUnitsPerWheelNotch = 110;
constexpr double kShareOfTheScreen = 0.92;  // leaves room for the window's frame

}  // namespace

QSize SizeForCanvas(QSize window, QSizeF canvas, QSize room) {
  if (window.isEmpty() || canvas.isEmpty()) return window;
  const QSize shaped(qRound(window.height() * canvas.width() / canvas.height()), window.height());
  const QSize usable = (QSizeF(room) * kShareOfTheScreen).toSize();
  return shaped.boundedTo(shaped.scaled(usable, Qt::KeepAspectRatio));
}

CanvasWindow::CanvasWindow(Materials& materials)
    : materials_(materials),
      interaction_(materials),
      editor_(
          *this, [this] { interaction_.StopEditing(); }, [this] { interaction_.Escape(); }),
      store_(this) {
  setSurfaceType(QSurface::RasterSurface);
}

void CanvasWindow::Refresh() {
  const double ratio = devicePixelRatio();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  if (pixels.isEmpty() || !isExposed()) return;
  if (pixels == painted_ && revision_ == ScreenRevision() && highlights_ == interaction_.highlights()) return;

  const Layout& layout = interaction_.layout();
  revision_ = ScreenRevision();
  highlights_ = interaction_.highlights();
  DisplayList marks = ListMarks(layout, highlights_, &marks_);
  const Viewport viewport = ViewportIn(pixels);
  if (!canvas_.isEmpty() && layout.canvas.width() != canvas_.width()) FollowCanvas(layout.canvas.size());
  const bool resized = pixels != painted_ || layout.canvas != canvas_;
  const std::vector<QRect> parts =
      resized ? std::vector{QRect(QPoint(), pixels)} : ChangedParts(marks_, marks, viewport);
  if (!parts.empty()) {
    if (!presenterTried_) {
      presenterTried_ = true;
      presenter_ = XPresenter::For(*this);
    }
    QImage* image = presenter_ ? presenter_->BeginPaint(pixels) : nullptr;
    if (image) {
      Paint(*image, parts, marks.marks, viewport, materials_);
      presenter_->Show(parts);
    } else {
      // Memory that the display would not share is found at a new size, which is painted whole: the store takes over.
      presenter_.reset();
      PaintInStore(parts, marks, viewport);
    }
    painted_ = pixels;
  }
  marks_ = std::move(marks);
  canvas_ = layout.canvas;
  editor_.Follow(highlights_.edited ? layout.Find(highlights_.edited) : nullptr, ViewportIn(size()));
}

void CanvasWindow::FollowCanvas(QSizeF canvas) {
  // A window that the player has maximised or made full screen keeps its size, and the canvas its margins.
  if (windowStates() != Qt::WindowNoState || !screen()) return;
  resize(SizeForCanvas(size(), canvas, screen()->availableSize()));
}

void CanvasWindow::PaintInStore(const std::vector<QRect>& parts, const DisplayList& marks, const Viewport& viewport) {
  const double ratio = devicePixelRatio();
  if (store_.size() != size()) store_.resize(size());
  QRegion region;  // in the window's units
  for (const QRect& part : parts) {
    region += QRectF(QPointF(part.topLeft()) / ratio, QSizeF(part.size()) / ratio).toAlignedRect();
  }
  store_.beginPaint(region);
  QPaintDevice* device = store_.paintDevice();
  if (device && device->devType() == QInternal::Image) {
    // Painted in device pixels, as the viewport counts them.
    auto& image = static_cast<QImage&>(*device);
    const qreal imageRatio = image.devicePixelRatio();
    image.setDevicePixelRatio(1);
    Paint(image, parts, marks.marks, viewport, materials_);
    image.setDevicePixelRatio(imageRatio);
  }
  store_.endPaint();
  store_.flush(region);
}

void CanvasWindow::exposeEvent(QExposeEvent*) {
  // What was painted last is still good: it is only sent again.
  if (!isExposed() || painted_ != (QSizeF(size()) * devicePixelRatio()).toSize()) return;
  if (presenter_) {
    presenter_->ShowAgain();
  } else {
    store_.flush(QRect(QPoint(), size()));
  }
}

void CanvasWindow::resizeEvent(QResizeEvent*) { painted_ = {}; }

void CanvasWindow::focusOutEvent(QFocusEvent*) {
  // The pointer was taken away: nothing is clicked. Typing in the editor takes the focus too, after the press.
  if (!highlights_.edited) interaction_.Cancel();
}

void CanvasWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  editor_.Commit();
  interaction_.Press(OnCanvas(*event));
}

void CanvasWindow::mouseMoveEvent(QMouseEvent* event) { interaction_.Move(OnCanvas(*event)); }

void CanvasWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  interaction_.Release(OnCanvas(*event));
  Refresh();  // a field takes the keyboard before the next key arrives
}

void CanvasWindow::wheelEvent(QWheelEvent* event) {
  const float notches = event->angleDelta().y() / float{QWheelEvent::DefaultDeltasPerStep};
  interaction_.Wheel(OnCanvas(*event), -notches * kUnitsPerWheelNotch);
}

void CanvasWindow::keyPressEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  if (event->key() == Qt::Key_Escape) return interaction_.Escape();
  if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z && !highlights_.edited) {
    Engine::Current().PressKey(static_cast<char>(event->key()));
  }
}

}  // namespace biluo
