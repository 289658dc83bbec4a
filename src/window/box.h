// The shown nodes with their places on the canvas: units from its top left corner, y down.
#pragma once

#include <QLineF>
#include <QRectF>
#include <limits>
#include <optional>
#include <vector>

#include "engine/node_data.h"
#include "window/typesetter.h"

namespace biluo {

// What a toggle and a dropdown keep free at their right, and the size of a slider's handle.
inline constexpr float kSwitchWidth = 76;
inline constexpr float kArrowWidth = 24;
inline constexpr float kHandleSize = 36;

// What a node passes on to the texts inside it.
struct TextStyle {
  Color color = kWhite;
  float size = 24;
  Align align = Align::Start;
  float lineHeight = 1.3f;

  bool operator==(const TextStyle&) const = default;
};

// From the least that something can do with to what it would like.
struct Extent {
  float least = 0, natural = 0;
};

struct Box {
  Node node;
  std::shared_ptr<const Look> look;  // the selected one, while that applies
  TextStyle style;
  Insets padding;
  std::vector<Box> children;  // less those that have a layer of their own

  QRectF rect;
  QRectF clip;      // what the scroll views around it let through
  float scale = 1;  // its own times its holders'; `rect` has it applied already
  std::shared_ptr<const TextBlock> text;
  float scrollRange = 0, scrollOffset = 0;

  // Measured on the way, margins apart.
  std::optional<Extent> widths;
  Extent heights;

  // What the layout that made it last did, so that the next one keeps what has not changed since.
  struct Made {
    uint64_t built = 0, sized = 0, placed = 0;  // the layouts that last did so
    float width = std::numeric_limits<float>::quiet_NaN();
    std::optional<std::pair<QRectF, int>> cell;  // and how it was pinned in it
    bool selected = false;                       // as its holders made it
    bool tabShown = false;                       // the page of its own tab
    bool tabbed = false, scaled = false;         // anywhere in it
  } made;

  // Where the display list that last listed it holds the marks of all it shows, and what they were made from; kept
  // with the box, so that a list made from a layout that kept the box takes them as they were.
  struct Listed {
    uint64_t list = 0;
    size_t first = 0, count = 0;
    uint64_t built = 0, sized = 0, placed = 0;
    QRectF clip;
    float opacity = 0;  // of its holders
  };
  mutable Listed listed;

  NodeData& data() const { return node.data(); }
  bool inFlow() const { return look->anchor == Anchor::None; }
  bool opaque() const { return look->background.alpha == 255 && data().tint.alpha == 255 && data().opacity >= 1; }
  QRectF inner() const {
    return rect.adjusted(padding.left * scale, padding.top * scale, -padding.right * scale, -padding.bottom * scale);
  }

  // A slider's handle runs from end to end of this.
  QLineF track() const {
    const QRectF room = inner();
    const double inset = kHandleSize / 2 * scale;
    return {room.left() + inset, room.center().y(), room.right() - inset, room.center().y()};
  }
  QPointF handle() const {
    const float range = data().max - data().min;
    return track().pointAt(range > 0 ? (data().value - data().min) / range : 0);
  }

  // Calls `visit(line, rect)` for each line of its text; the rectangle is as high as the line's glyphs.
  void ForEachLine(const auto& visit) const {
    if (!text) return;
    const QRectF room = inner();
    double top = room.center().y() - text->sizes * style.lineHeight * scale / 2;
    for (const auto& line : text->lines) {
      const double size = line->size * scale, width = line->width * scale;
      const double spare = std::max(room.width() - width, 0.0);
      const double indent = style.align == Align::Center ? spare / 2 : style.align == Align::End ? spare : 0;
      if (width > 0) visit(line, QRectF(room.left() + indent, top + size * (style.lineHeight - 1) / 2, width, size));
      top += size * style.lineHeight;
    }
  }
};

struct Layout {
  QRectF canvas;
  std::vector<Box> layers;  // from the bottom up
  uint64_t madeAt = 0;      // on the nodes' layout clock
  std::vector<Node> roots;  // of the layers, as LayerRoots gives them

  // Null when the node is not shown.
  const Box* Find(const Node& node) const;
  // What the pointer meets there, then each box that holds it. Modal nodes cover as engine/reach.h says.
  std::vector<const Box*> BoxesAt(QPointF point) const;
};

}  // namespace biluo
