#include "window/painting.h"

#include <QBuffer>
#include <QPainter>
#include <array>
#include <bit>
#include <optional>

#include "engine/services.h"
#include "window/cache.h"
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

// What the corners made once may take together, in bytes, and the widest of them, in pixels: a round end, a button's
// corner and a portrait's circle, a quarter of which takes 11 KiB, in each of its four turns.
constexpr size_t kCornerImages = 256 * 1024;
constexpr double kWidestCorner = 64;

struct CornerKey {
  uint64_t radius, borderWidth;  // the bits of their doubles
  QRgb color;
  int32_t corner;
  bool operator==(const CornerKey&) const = default;
};

// A corner of a rounded surface, or of its border, drawn once for each size, colour and corner (by its number: 1 is
// on the right, 2 at the bottom): it is what that corner of any surface so drawn looks like, in the square as wide as
// the radius that it fills. The other corners are the top left one turned over, kept turned so that a corner is
// painted straight from it, with no copy made at each painting.
QImage Corner(double radius, QColor color, double borderWidth, int corner = 0) {
  static Cache<QImage, CornerKey, BytesHash<CornerKey>> corners(kCornerImages);
  const int side = static_cast<int>(std::ceil(radius));
  const CornerKey key{std::bit_cast<uint64_t>(radius), std::bit_cast<uint64_t>(borderWidth), color.rgba(), corner};
  return corners.Get(key, size_t{4} * side * side, [&] {
    if (corner != 0) return Corner(radius, color, borderWidth).mirrored(corner & 1, corner & 2);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Large enough for its other corners to lie well outside.
    const double large = 4.0 * side;
    const QRectF shape(0, 0, large, large);
    if (borderWidth > 0) {
      const double half = borderWidth / 2, inner = std::max(radius - half, 0.0);
      painter.setPen(QPen(color, borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      painter.drawRoundedRect(shape.adjusted(half, half, -half, -half), inner, inner);
    } else {
      painter.setPen(Qt::NoPen);
      painter.setBrush(color);
      painter.drawRoundedRect(shape, radius, radius);
    }
    return image;
  });
}

struct ShapePainter {
  QPainter& painter;
  Materials& materials;
  QRectF rect;  // in pixels
  double scale;
  QRect clip;  // what is painted of it

  // A corner that lies in the clip: the square as wide as the radius at that corner, less the middle row or column
  // when it meets another corner's there.
  struct CornerPart {
    int corner;     // by its number
    QPoint origin;  // of the whole square
    QRect painted;
  };
  struct Corners {
    std::array<CornerPart, 4> parts;
    int count = 0;
    void push_back(const CornerPart& part) { parts[count++] = part; }
    bool empty() const { return count == 0; }
    const CornerPart* begin() const { return parts.data(); }
    const CornerPart* end() const { return parts.data() + count; }
  };
  Corners CornersInClip(const QRect& outline, double radius) const {
    Corners corners;
    const int side = static_cast<int>(std::ceil(radius));
    const int middleX = outline.left() + (outline.width() + 1) / 2,
              middleY = outline.top() + (outline.height() + 1) / 2;
    for (int corner = 0; corner < 4; ++corner) {
      const QPoint origin(corner & 1 ? outline.left() + outline.width() - side : outline.left(),
                          corner & 2 ? outline.top() + outline.height() - side : outline.top());
      const QRect half = corner & 1 ? QRect(QPoint(middleX, outline.top()), outline.bottomRight())
                                    : QRect(outline.topLeft(), QPoint(middleX - 1, outline.bottom()));
      const QRect quarter = half & (corner & 2 ? QRect(QPoint(outline.left(), middleY), outline.bottomRight())
                                               : QRect(outline.topLeft(), QPoint(outline.right(), middleY - 1)));
      if (const QRect painted = QRect(origin, QSize(side, side)) & quarter; painted.intersects(clip)) {
        corners.push_back({corner, origin, painted});
      }
    }
    return corners;
  }

  void FillRows(const QRect& area, const QBrush& brush) const {
    for (int top = area.top(); top <= area.bottom(); top += kRowsAtOnce) {
      painter.fillRect(QRect(area.left(), top, area.width(), std::min(kRowsAtOnce, area.bottom() + 1 - top)), brush);
    }
  }

  double Radius(float radius) const { return std::min(radius * scale, std::min(rect.width(), rect.height()) / 2); }

  // Whether it fills every pixel of the clip with opaque colour, away from its round corners, so that nothing under it
  // shows there.
  bool Hides(const SurfaceMark& surface) const {
    if (surface.top.alpha != 255 || surface.bottom.alpha != 255) return false;
    const QRect outline = Snapped(rect);
    const double radius = Radius(surface.radius);
    return outline.contains(clip) && (radius <= 0 || CornersInClip(outline, radius).empty());
  }

  void operator()(const SurfaceMark& surface) const {
    const QRect box = Snapped(rect);
    const QRectF outline = box;
    const double radius = Radius(surface.radius);
    const Corners corners = radius > 0 ? CornersInClip(box, radius) : Corners{};
    const bool cornersMade = radius <= kWidestCorner;
    // A round corner of one colour, as a bar's end, is drawn from that corner made before, only as much of it as is
    // painted.
    const auto drawCorners = [&](const QColor& color, double borderWidth) {
      for (const auto& [corner, origin, painted] : corners) {
        const QRect part = painted & clip;
        if (part.isEmpty()) continue;
        painter.drawImage(part.topLeft(), Corner(radius, color, borderWidth, corner),
                          QRect(part.topLeft() - origin, part.size()));
      }
    };
    if (surface.top.alpha || surface.bottom.alpha) {
      QBrush brush(ToQt(surface.top));
      if (surface.top != surface.bottom) {
        QLinearGradient gradient(outline.topLeft(), outline.bottomLeft());
        gradient.setStops({{0, ToQt(surface.top)}, {1, ToQt(surface.bottom)}});
        brush = gradient;
      }
      // Away from its corners a rounded surface is its rectangle, which fills far faster: only the corners in the
      // part are drawn round.
      QRegion round;
      for (const CornerPart& corner : corners) round += corner.painted & clip;
      if (!round.isEmpty() && cornersMade && surface.top == surface.bottom) {
        drawCorners(brush.color(), 0);
      } else if (!round.isEmpty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        painter.save();
        painter.setClipRegion(round, Qt::IntersectClip);
        painter.drawRoundedRect(outline, radius, radius);
        painter.restore();
      }
      if (round.isEmpty()) {
        FillRows(box & clip, brush);
      } else {
        for (const QRect& part : QRegion(box & clip) - round) FillRows(part, brush);
      }
    }
    if (surface.border.alpha) {
      const double width = std::max(std::round(surface.borderWidth * scale - 0.01), 1.0), half = width / 2;
      // A part well inside the border leaves it as it was.
      const double edge = std::max(width, radius) + 1;
      if (outline.adjusted(edge, edge, -edge, -edge).contains(QRectF(clip))) return;
      const int side = static_cast<int>(std::ceil(radius)), thick = static_cast<int>(width);
      if (radius > 0 && cornersMade && thick <= side) {
        // Its sides are rectangles of whole pixels between the corners.
        const QColor color = ToQt(surface.border);
        const int across = std::max(box.width() - 2 * side, 0), down = std::max(box.height() - 2 * side, 0);
        for (const QRect& straight : {QRect(box.left() + side, box.top(), across, thick),
                                      QRect(box.left() + side, box.bottom() + 1 - thick, across, thick),
                                      QRect(box.left(), box.top() + side, thick, down),
                                      QRect(box.right() + 1 - thick, box.top() + side, thick, down)}) {
          if (const QRect painted = straight & clip; !painted.isEmpty()) FillRows(painted, color);
        }
        drawCorners(color, width);
        return;
      }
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
    materials.typesetter.Draw(painter, text.line, baseline, rect.height() / text.line->size, text.color, opacity,
                              &clip);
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
std::vector<QRect> ChangedParts(const DisplayList& before, const DisplayList& after, const Viewport& viewport) {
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

void Paint(QImage& image, std::span<const QRect> parts, const std::vector<Mark>& marks, const Viewport& viewport,
           Materials& materials) {
  // One painter serves all the parts, rather than one made for each.
  QPainter painter(&image);
  // Where each mark lies in pixels, found once for all the parts.
  struct Placed {
    QRect visible;
    QRectF rect;
  };
  std::vector<Placed> placed;
  placed.reserve(marks.size());
  for (const Mark& mark : marks) {
    placed.push_back({Snapped(viewport.FromCanvas(mark.visible)), viewport.FromCanvas(mark.rect)});
  }
  for (const QRect& part : parts) {
    const auto shapePainter = [&](size_t index) {
      return ShapePainter{painter, materials, placed[index].rect, viewport.scale, placed[index].visible & part};
    };
    // What lies under the topmost surface that fills the whole part with opaque colour cannot be seen: painting
    // starts from it. Most parts lie within a panel, whose page and backdrop need not be painted first.
    std::optional<size_t> first;
    for (size_t index = marks.size(); index-- > 0 && !first;) {
      const Mark& mark = marks[index];
      const auto* surface = std::get_if<SurfaceMark>(&mark.shape);
      if (!surface || mark.opacity < 1 || !placed[index].visible.contains(part)) continue;
      if (shapePainter(index).Hides(*surface)) first = index;
    }
    painter.setClipping(false);
    painter.setOpacity(1);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (!first) painter.fillRect(part, ToQt(ThemeColor("ground")));
    painter.setRenderHint(QPainter::Antialiasing);
    for (size_t index = first.value_or(0); index < marks.size(); ++index) {
      if (!placed[index].visible.intersects(part)) continue;
      const ShapePainter shape = shapePainter(index);
      if (shape.clip.isEmpty()) continue;
      painter.setClipRect(shape.clip);
      painter.setOpacity(marks[index].opacity);
      std::visit(shape, marks[index].shape);
    }
  }
}

void Paint(QImage& image, const QRect& part, const std::vector<Mark>& marks, const Viewport& viewport,
           Materials& materials) {
  Paint(image, std::span(&part, 1), marks, viewport, materials);
}

std::string PaintPng(Materials& materials) {
  constexpr int kQuickCompression = 80;
  const Layout layout = LayOut(materials);
  const QSizeF canvas = layout.canvas.size();
  QImage image(canvas.toSize(), QImage::Format_RGB32);
  Paint(image, image.rect(), ListMarks(layout).marks, Viewport(canvas, canvas), materials);
  QBuffer file;
  image.save(&file, "PNG", kQuickCompression);
  return file.data().toStdString();
}

}  // namespace biluo
