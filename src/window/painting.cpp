#include "window/painting.h"

#include <QBuffer>
#include <QPainter>

#include "engine/services.h"
#include "window/colors.h"

namespace biluo {
namespace {

constexpr double kBaseline = 0.86;  // from the top of a glyph's square, in units of its size
// Qt blends a translucent fill of many rows, and a text under the painter's opacity, on other threads, which costs
// far more in wakings than it saves on parts of this size: fills go a few rows at a time, and a faded text is drawn in
// a fainter colour.
constexpr int kRowsAtOnce = 64;

// Edges on whole pixels are crisp at any scale; a hairline keeps one pixel.
QRect Snapped(const QRectF& rect) {
  const int left = qRound(rect.left()), top = qRound(rect.top());
  return {left, top, std::max(qRound(rect.right()) - left, 1), std::max(qRound(rect.bottom()) - top, 1)};
}

struct ShapePainter {
  QPainter& painter;
  Materials& materials;
  QRectF rect;  // in pixels
  double scale;
  QRect clip;  // what is painted of it

  // The squares at its corners, each as wide as `radius`, that lie in the clip.
  std::vector<QRect> CornersInClip(const QRectF& outline, double radius) const {
    std::vector<QRect> corners;
    const QSizeF side(radius, radius);
    for (const QPointF& from :
         {outline.topLeft(), outline.topRight() - QPointF(radius, 0), outline.bottomLeft() - QPointF(0, radius),
          outline.bottomRight() - QPointF(radius, radius)}) {
      if (const QRect corner = QRectF(from, side).toAlignedRect(); corner.intersects(clip)) corners.push_back(corner);
    }
    return corners;
  }

  double Radius(float radius) const { return std::min(radius * scale, std::min(rect.width(), rect.height()) / 2); }

  void operator()(const SurfaceMark& surface) const {
    const QRectF outline = Snapped(rect);
    const double radius = Radius(surface.radius);
    if (surface.top.alpha || surface.bottom.alpha) {
      QBrush brush(ToQt(surface.top));
      if (surface.top != surface.bottom) {
        QLinearGradient gradient(outline.topLeft(), outline.bottomLeft());
        gradient.setStops({{0, ToQt(surface.top)}, {1, ToQt(surface.bottom)}});
        brush = gradient;
      }
      painter.setPen(Qt::NoPen);
      painter.setBrush(brush);
      // Away from its corners a rounded surface is its rectangle, which fills far faster: only the corners in the
      // part are drawn round.
      QRegion round;
      for (const QRect& corner : radius > 0 ? CornersInClip(outline, radius) : std::vector<QRect>{}) {
        round += corner & clip;
      }
      if (!round.isEmpty()) {
        painter.save();
        painter.setClipRegion(round, Qt::IntersectClip);
        painter.drawRoundedRect(outline, radius, radius);
        painter.restore();
      }
      for (const QRect& part : QRegion(outline.toRect() & clip) - round) {
        for (int top = part.top(); top <= part.bottom(); top += kRowsAtOnce) {
          painter.fillRect(QRect(part.left(), top, part.width(), std::min(kRowsAtOnce, part.bottom() + 1 - top)),
                           brush);
        }
      }
    }
    if (surface.border.alpha) {
      const double width = std::max(std::round(surface.borderWidth * scale - 0.01), 1.0), half = width / 2;
      // A part well inside the border leaves it as it was.
      const double edge = std::max(width, radius) + 1;
      if (outline.adjusted(edge, edge, -edge, -edge).contains(QRectF(clip))) return;
      const double inner = std::max(radius - half, 0.0);
      painter.setPen(QPen(ToQt(surface.border), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(outline.adjusted(half, half, -half, -half), inner, inner);
    }
  }

  void operator()(const PictureMark& picture) const {
    // The size is rounded apart from the place, so that a picture that moves is not drawn anew.
    materials.pictures.Draw(painter, clip, rect.topLeft().toPoint(), picture.name, rect.size().toSize(), picture.fit,
                            qRound(Radius(picture.radius)), picture.tint);
  }

  void operator()(const LineMark& text) const {
    const QPointF baseline(rect.left(), std::round(rect.top() + rect.height() * kBaseline));
    const double opacity = painter.opacity();
    painter.setOpacity(1);
    materials.typesetter.Draw(painter, text.line, baseline, rect.height() / text.line->size, text.color, opacity);
    painter.setOpacity(opacity);
  }

  void operator()(const ArrowMark& arrow) const {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQt(arrow.color));
    painter.drawPolygon(QPolygonF({rect.topLeft(), rect.topRight(), {rect.center().x(), rect.bottom()}}));
  }
};

}  // namespace

Viewport::Viewport(QSizeF canvas, QSizeF room)
    : scale(std::min(room.width() / canvas.width(), room.height() / canvas.height())),
      origin(std::round((room.width() - canvas.width() * scale) / 2),
             std::round((room.height() - canvas.height() * scale) / 2)) {}

// Few large parts paint faster than many small ones, and each part walks the whole display list.
std::vector<QRect> ChangedParts(const std::vector<Mark>& before, const std::vector<Mark>& after,
                                const Viewport& viewport) {
  constexpr int kNear = 12;
  std::vector<QRect> parts;
  for (const QRectF& place : Differences(before, after)) {
    QRect part = viewport.FromCanvas(place).toAlignedRect().adjusted(-1, -1, 1, 1);
    const auto absorb = [&](const QRect& other) {
      if (!other.intersects(part.adjusted(-kNear, -kNear, kNear, kNear))) return false;
      part |= other;
      return true;
    };
    while (std::erase_if(parts, absorb) > 0) continue;
    parts.push_back(part);
  }
  return parts;
}

void Paint(QImage& image, const QRect& part, const std::vector<Mark>& marks, const Viewport& viewport,
           Materials& materials) {
  QPainter painter(&image);
  painter.fillRect(part, ToQt(ThemeColor("ground")));
  painter.setRenderHint(QPainter::Antialiasing);
  for (const Mark& mark : marks) {
    const QRect clip = Snapped(viewport.FromCanvas(mark.visible)) & part;
    if (clip.isEmpty()) continue;
    painter.setClipRect(clip);
    painter.setOpacity(mark.opacity);
    std::visit(ShapePainter{painter, materials, viewport.FromCanvas(mark.rect), viewport.scale, clip}, mark.shape);
  }
}

std::string PaintPng(Materials& materials) {
  constexpr int kQuickCompression = 80;
  const Layout layout = LayOut(materials);
  const QSizeF canvas = layout.canvas.size();
  QImage image(canvas.toSize(), QImage::Format_RGB32);
  Paint(image, image.rect(), ListMarks(layout), Viewport(canvas, canvas), materials);
  QBuffer file;
  image.save(&file, "PNG", kQuickCompression);
  return file.data().toStdString();
}

}  // namespace biluo
