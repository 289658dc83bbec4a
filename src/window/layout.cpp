// Three passes over each layer: widths go down the tree, the heights that follow from them come up, places go down.
// Given the layout before, a box that no change has reached is taken from it as it was, with all it holds, and each
// pass leaves alone a box that it would give what it gave it last time: a text that changed is set again, and its
// holders are measured again from what their other boxes measured before; a box that keeps its size and place is not
// visited below.
#include "window/layout.h"

#include <numeric>

#include "engine/containers.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "engine/reach.h"

namespace biluo {
namespace {

constexpr float kPlainImageSize = 96;
constexpr float kLeastScrollHeight = 64;
constexpr float kLeastWrappedCharacters = 4;
constexpr Extent kFieldWidths{96, 200};  // of a bar, a slider or an input field, whatever it holds

float Across(const Insets& insets) { return insets.left + insets.right; }
float Down(const Insets& insets) { return insets.top + insets.bottom; }
float Sum(const std::vector<float>& sizes) { return std::accumulate(sizes.begin(), sizes.end(), 0.f); }
float Gaps(const Box& box, size_t count) { return count > 1 ? box.look->gap * (count - 1) : 0; }

float Limited(float size, float min, std::optional<float> max) {
  return std::max(std::min(size, max.value_or(size)), min);
}

std::vector<Box*> FlowOf(Box& box) {
  std::vector<Box*> flow;
  flow.reserve(box.children.size());  // one allocation, not one for each doubling
  for (Box& child : box.children) {
    if (child.inFlow()) flow.push_back(&child);
  }
  return flow;
}

// One claim on the room along a row or a column: it gets `base + level * weight`, held within its bounds.
struct Claim {
  float least = 0, most = 0;
  float base = 0, weight = 1;
};

// Finds the level at which the claims fill the room, so that the largest are the first to give way.
std::vector<float> Share(const std::vector<Claim>& claims, float room) {
  constexpr int kHalvings = 36;
  const auto sizeAt = [](const Claim& claim, double level) {
    return std::max<double>(std::min<double>(claim.base + level * claim.weight, claim.most), claim.least);
  };
  std::vector<float> sizes;
  sizes.reserve(claims.size());
  const auto sizesAt = [&](double level) {
    for (const Claim& claim : claims) sizes.push_back(static_cast<float>(sizeAt(claim, level)));
    return sizes;
  };
  // Most claims are fixed, as a column's are; and when the lowest level already claims too much, that level is what
  // each gets. Either way the halving below would end where it began.
  const bool fixed =
      std::ranges::all_of(claims, [](const Claim& claim) { return claim.weight == 0 || claim.least >= claim.most; });
  if (fixed) return sizesAt(0);
  double lowest = 0;
  for (const Claim& claim : claims) lowest += sizeAt(claim, 0);
  if (lowest > room) return sizesAt(0);
  double low = 0, high = 1e6;
  for (int step = 0; step < kHalvings; ++step) {
    const double level = (low + high) / 2;
    double total = 0;
    for (const Claim& claim : claims) total += sizeAt(claim, level);
    (total > room ? high : low) = level;
  }
  return sizesAt(low);
}

float GrowthInRow(const Box& box) {
  if (box.look->width) return box.look->grow.value_or(0);
  const Kind kind = box.data().kind;
  const bool wide = (box.data().pressable && kind == Kind::Box) || kind == Kind::Input || kind == Kind::Dropdown ||
                    kind == Kind::Slider || kind == Kind::Bar;
  return box.look->grow.value_or(wide ? 1 : 0);
}

Align AlignOf(const Box& child, const Box& holder) {
  const bool fills = holder.look->flow == Flow::Row && child.data().kind == Kind::Scroll;
  return child.look->self.value_or(fills ? Align::Stretch : holder.look->align);
}

// How much of the spare room lies before a box. What cannot stretch is centred.
float Lead(Align align) { return align == Align::Start ? 0 : align == Align::End ? 1 : 0.5f; }

struct Pin {
  Align across, down;
};

Pin PinOf(Anchor anchor) {
  using enum Align;
  // In the order of Anchor.
  constexpr Pin kPins[] = {{Stretch, Stretch}, {Stretch, Stretch}, {Center, Center}, {Stretch, Start},
                           {Stretch, End},     {Start, Center},    {End, Center},    {Start, Start},
                           {End, Start},       {Start, End},       {End, End}};
  return kPins[static_cast<int>(anchor)];
}

// Where the first box along a flow starts, and what is added to each gap.
std::pair<float, float> Justified(Justify justify, float spare, size_t count) {
  if (justify == Justify::Center) return {spare / 2, 0};
  if (spare <= 0 || justify == Justify::Start) return {0, 0};
  if (justify == Justify::End) return {spare, 0};
  return {0, count > 1 ? spare / (count - 1) : 0};
}

void ScaleAbout(Box& box, QPointF centre, float scale) {
  box.rect = {centre + (box.rect.topLeft() - centre) * scale, box.rect.size() * scale};
  box.scale *= scale;
  for (Box& child : box.children) ScaleAbout(child, centre, scale);
}

// Only what was placed in this layout: the rest has its scale and clip from the one before.
void ScaleAndClip(Box& box, const QRectF& clip, uint64_t layout) {
  if (box.made.placed != layout && box.clip == clip) return;
  if (box.data().scale != 1) ScaleAbout(box, box.rect.center(), std::max(box.data().scale, 0.f));
  box.clip = clip;
  // Content scrolls out of sight just inside the border.
  const float edge = box.look->border.alpha ? box.look->borderWidth + 2 : 0;
  const QRectF inside = box.scrollRange > 0 ? clip & box.rect.adjusted(0, edge, 0, -edge) : clip;
  for (Box& child : box.children) ScaleAndClip(child, inside, layout);
}

// The box that the layout before made for that node, if any, looked for from `next` on: boxes keep their order.
Box* Take(std::vector<Box>& before, size_t& next, const NodeData& node) {
  for (size_t at = next; at < before.size(); ++at) {
    if (&before[at].data() == &node) {
      next = at + 1;
      return &before[at];
    }
  }
  return nullptr;
}

uint64_t layouts = 0;  // made so far, to tell what each pass did in this one

class Layouter {
 public:
  Layouter(Materials& materials, const Layout& before)
      : materials_(materials),
        keptSince_(before.madeAt),
        tabsMissed_(LastShownChange() > before.madeAt),
        run_(++layouts) {}

  Layout Run(const Node& overlay, Layout& before) {
    const Engine& engine = Engine::Current();
    Layout layout{.canvas = {0, 0, engine.canvasWidth(), kCanvasHeight}, .madeAt = LayoutClock()};
    if (!engine.canvas()) return layout;
    // Finding the layers walks all that is shown.
    layout.roots = before.madeAt > 0 && !tabsMissed_ ? std::move(before.roots) : LayerRoots(engine.canvas());
    size_t next = 0;
    for (const Node& root : layout.roots) {
      layout.layers.push_back(
          Build(root.data(), StyleAround(root.data()), false, Take(before.layers, next, root.data())));
    }
    if (overlay) layout.layers.push_back(Build(overlay.data(), {}, false, nullptr));
    for (Box& layer : layout.layers) {
      const Pin pin = PinOf(layer.look->anchor);
      SetWidth(layer, WidthIn(layer, engine.canvasWidth(), pin.across));
      PlaceAnchored(layer, layout.canvas, pin);
      if (layer.look->layer == Layer::Floating) KeepWithin(layer, layout.canvas, pin);
    }
    if (const std::optional<QRectF> cards = DialogCards(layout.layers)) {
      std::erase_if(layout.layers, [&](Box& layer) {
        return layer.look->layer == Layer::Toast && !KeepClearOf(layer, *cards, layout.canvas);
      });
    }
    for (Box& layer : layout.layers) ScaleAndClip(layer, layout.canvas, run_);
    return layout;
  }

 private:
  static TextStyle Inherit(const TextStyle& outer, const Look& look, const NodeData& node) {
    return {node.textColor.value_or(look.color.value_or(outer.color)), look.size.value_or(outer.size),
            look.textAlign.value_or(outer.align), look.lineHeight.value_or(outer.lineHeight)};
  }

  static TextStyle StyleAround(const NodeData& node) {
    return node.parent ? Inherit(StyleAround(*node.parent), *node.parent->look, *node.parent) : TextStyle{};
  }

  static bool TabIsShown(NodeData& node) {
    if (node.tab.empty()) return false;
    try {
      return FindLinked(node.handle(), node.tab).shown();
    } catch (const std::runtime_error&) {
      return false;  // the page was destroyed or renamed since the screen file was checked
    }
  }

  // Whether each tab in it follows a page that is shown or hidden as it was: that is all that can have changed in a
  // box that no change has reached, since the showing of what it holds marks it changed.
  static bool TabsAsBefore(const Box& box) {
    if (!box.data().tab.empty() && TabIsShown(box.data()) != box.made.tabShown) return false;
    return std::ranges::all_of(box.children,
                               [](const Box& child) { return !child.made.tabbed || TabsAsBefore(child); });
  }

  // What `before` was made from is all that it depends on. A scaled box is made anew with all it holds, since its
  // scale is applied to their places.
  bool Keeps(const Box& before, const NodeData& node, const std::shared_ptr<const Look>& look, const TextStyle& style,
             bool selected) const {
    return node.changedAt <= keptSince_ && before.look == look && before.style == style &&
           before.made.selected == selected && !before.made.scaled &&
           !(before.made.tabbed && tabsMissed_ && !TabsAsBefore(before));
  }

  Box Build(NodeData& node, const TextStyle& outer, bool selected, Box* before) {
    const bool inherited = selected, tabShown = TabIsShown(node);
    selected = selected || node.selected || tabShown;
    const auto& look = selected && node.look->selected ? node.look->selected : node.look;
    const TextStyle style = Inherit(outer, *look, node);
    if (before && Keeps(*before, node, look, style, inherited)) return std::move(*before);
    Box box{.node = node.handle(), .look = look, .style = style, .padding = look->padding};
    box.made = {.built = run_,
                .selected = inherited,
                .tabShown = tabShown,
                .tabbed = !node.tab.empty(),
                .scaled = node.scale != 1};
    if (node.kind == Kind::Toggle) box.padding.right += kSwitchWidth + 12;
    if (node.kind == Kind::Dropdown) box.padding.right += kArrowWidth;
    std::vector<Box>* held = before && !before->made.scaled && !box.made.scaled ? &before->children : nullptr;
    size_t next = 0;
    const auto inPage = [](const auto& child) { return child->shown && child->look->layer == Layer::Page; };
    // Made in place at once: a box is large, and a holder of many would move them all each time it grew.
    box.children.reserve(std::ranges::count_if(node.children, inPage));
    for (const auto& child : node.children) {
      if (!inPage(child)) continue;
      box.children.push_back(Build(*child, box.style, selected, held ? Take(*held, next, *child) : nullptr));
      box.made.tabbed |= box.children.back().made.tabbed;
      box.made.scaled |= box.children.back().made.scaled;
    }
    return box;
  }

  // Null for a box that shows no text of its own.
  std::shared_ptr<const TextBlock> SetText(const Box& box, float width) {
    const NodeData& node = box.data();
    if (node.kind == Kind::Text) {
      const bool typed = node.parent && node.parent->kind == Kind::Input;
      return materials_.typesetter.Set(node.text, {.size = box.style.size,
                                                   .width = width,
                                                   .wrap = box.look->wrap,
                                                   .smallest = box.look->shrinkTo,
                                                   .literal = typed});
    }
    const auto isText = [](const Box& child) { return child.data().kind == Kind::Text; };
    if (node.kind != Kind::Dropdown || std::ranges::any_of(box.children, isText)) return nullptr;
    const int index = ToInt(node.value);
    return materials_.typesetter.Set(HasIndex(node.options, index) ? node.options[index] : "",
                                     {.size = box.style.size, .width = width, .wrap = false});
  }

  float AspectOf(const Box& box) {
    return box.data().picture.empty() ? 1 : materials_.pictures.Aspect(box.data().picture).value_or(1);
  }

  // Widths.

  Extent ContentWidths(Box& box) {
    const Kind kind = box.data().kind;
    if (kind == Kind::Bar || kind == Kind::Slider || kind == Kind::Input) return kFieldWidths;
    if (kind == Kind::Image) {
      const float width = box.look->height ? *box.look->height * AspectOf(box) : kPlainImageSize;
      return {width, width};
    }
    if (const auto text = SetText(box, kUnbounded)) {
      const bool wraps = kind == Kind::Text && box.look->wrap;
      const float least = wraps ? kLeastWrappedCharacters * box.style.size : SetText(box, 0)->width;
      return {std::min(least, text->width), text->width};
    }
    const auto flow = FlowOf(box);
    Extent widest, total;
    for (Box* child : flow) {
      const auto [least, natural] = Widths(*child);
      const float margin = Across(child->look->margin);
      widest = {std::max(widest.least, least + margin), std::max(widest.natural, natural + margin)};
      total = {total.least + least + margin, total.natural + natural + margin};
    }
    if (box.look->flow == Flow::Row) {
      return {total.least + Gaps(box, flow.size()), total.natural + Gaps(box, flow.size())};
    }
    const int columns = box.look->flow == Flow::Grid ? box.look->columns : 1;
    return {widest.least * columns + Gaps(box, columns), widest.natural * columns + Gaps(box, columns)};
  }

  Extent Widths(Box& box) {
    const Look& look = *box.look;
    if (look.width) return {*look.width, *look.width};
    if (!box.widths) {
      const Extent content = ContentWidths(box);
      box.widths = {Limited(content.least + Across(box.padding), look.minWidth, look.maxWidth),
                    Limited(content.natural + Across(box.padding), look.minWidth, look.maxWidth)};
    }
    return *box.widths;
  }

  float WidthIn(Box& box, float room, Align align) {
    const Look& look = *box.look;
    room -= Across(look.margin);
    if (look.width) return *look.width;
    if (align == Align::Stretch) return Limited(room, look.minWidth, look.maxWidth);
    // What is pinned may stick out of its holder, as a badge does.
    return std::min(Widths(box).natural, std::max(room, box.inFlow() ? look.minWidth : Widths(box).least));
  }

  std::vector<float> RowWidths(const std::vector<Box*>& flow, float room) {
    std::vector<Claim> tight, roomy;
    tight.reserve(flow.size());
    roomy.reserve(flow.size());
    float needed = 0;
    for (Box* child : flow) {
      const auto [least, natural] = Widths(*child);
      const float growth = GrowthInRow(*child);
      room -= Across(child->look->margin);
      needed += growth > 0 ? least : natural;
      tight.push_back({least, growth > 0 ? least : natural});
      roomy.push_back(growth > 0 ? Claim{least, child->look->maxWidth.value_or(kUnbounded), 0, growth}
                                 : Claim{natural, natural});
    }
    if (needed <= room) return Share(roomy, room);
    const auto widths = Share(tight, room);
    if (Sum(widths) <= room + 1) return widths;
    // Too narrow even so: cutting the longest text short is better than pushing a control out of reach.
    for (size_t index = 0; index < flow.size(); ++index) {
      const Look& look = *flow[index]->look;
      tight[index] = {look.width.value_or(look.minWidth), widths[index]};
    }
    return Share(tight, room);
  }

  static float CellWidth(const Box& grid) {
    return (grid.inner().width() - Gaps(grid, grid.look->columns)) / grid.look->columns;
  }

  void SetWidth(Box& box, float width) {
    if (box.made.built != run_ && box.made.width == width) return;
    box.made.width = width;
    box.made.sized = run_;
    box.rect.setWidth(width);
    const float room = std::max(width - Across(box.padding), 0.f);
    box.text = SetText(box, room);
    const auto flow = FlowOf(box);
    if (box.look->flow == Flow::Row) {
      const auto widths = RowWidths(flow, room - Gaps(box, flow.size()));
      for (size_t index = 0; index < flow.size(); ++index) SetWidth(*flow[index], widths[index]);
    } else {
      const float cell = box.look->flow == Flow::Grid ? CellWidth(box) : room;
      for (Box* child : flow) SetWidth(*child, WidthIn(*child, cell, AlignOf(*child, box)));
    }
    for (Box& child : box.children) {
      if (child.inFlow()) continue;
      const bool onHandle = box.data().kind == Kind::Slider;
      SetWidth(child, WidthIn(child, width, onHandle ? Align::Center : PinOf(child.look->anchor).across));
    }
    MeasureHeights(box);
  }

  // Heights.

  static size_t BoxesPerRow(const Box& box) {
    if (box.look->flow == Flow::Column) return 1;
    return box.look->flow == Flow::Grid ? box.look->columns : std::max<size_t>(box.children.size(), 1);
  }

  // Any flow is rows under each other: a column has one for each child, a row or a stack only one.
  static std::vector<Extent> RowHeights(Box& box) {
    std::vector<Extent> rows;
    const auto flow = FlowOf(box);
    rows.reserve((flow.size() + BoxesPerRow(box) - 1) / BoxesPerRow(box));
    size_t index = 0;
    for (const Box* child : flow) {
      if (index++ % BoxesPerRow(box) == 0) rows.emplace_back();
      const float margin = Down(child->look->margin);
      rows.back() = {std::max(rows.back().least, child->heights.least + margin),
                     std::max(rows.back().natural, child->heights.natural + margin)};
    }
    return rows;
  }

  static Extent Stacked(const Box& box, const std::vector<Extent>& rows) {
    Extent total{Gaps(box, rows.size()), Gaps(box, rows.size())};
    for (const Extent& row : rows) total = {total.least + row.least, total.natural + row.natural};
    return total;
  }

  void MeasureHeights(Box& box) {
    const Look& look = *box.look;
    Extent content = Stacked(box, RowHeights(box));
    if (box.text) {
      content.least = content.natural = std::max(content.natural, box.text->sizes * box.style.lineHeight);
    } else if (box.data().kind == Kind::Image) {
      content.natural = look.width ? *look.width / AspectOf(box) : kPlainImageSize;
      content.least = content.natural;
    } else if (box.data().kind == Kind::Scroll) {
      content.least = std::min(content.natural, kLeastScrollHeight);
    }
    box.heights = {look.height.value_or(Limited(content.least + Down(box.padding), look.minHeight, look.maxHeight)),
                   look.height.value_or(Limited(content.natural + Down(box.padding), look.minHeight, look.maxHeight))};
  }

  static float HeightIn(const Box& box, float room, Align align) {
    const Look& look = *box.look;
    room -= Down(look.margin);
    if (look.height) return *look.height;
    if (align == Align::Stretch) return Limited(room, look.minHeight, look.maxHeight);
    return std::max(std::min(box.heights.natural, room), box.heights.least);
  }

  // A grid shares its height as if its hidden cells were shown, so that a half-filled page keeps its cells' size.
  static float GridSurplus(const Box& grid, const std::vector<Extent>& rows, float room) {
    const size_t cells = std::ranges::count_if(grid.data().children, [](const auto& child) {
      return child->look->anchor == Anchor::None && child->look->layer == Layer::Page;
    });
    const size_t allRows = std::max((cells + grid.look->columns - 1) / grid.look->columns, rows.size());
    const float hidden = (allRows - rows.size()) * (rows.back().natural + grid.look->gap);
    return std::max(room - Stacked(grid, rows).natural - hidden, 0.f) / allRows;
  }

  static std::vector<float> ShareHeight(Box& box, const std::vector<Box*>& flow, float room) {
    const Look& look = *box.look;
    const bool loneText = flow.size() == 1 && flow[0]->data().kind == Kind::Text && box.data().kind != Kind::Scroll &&
                          (look.height || look.minHeight > 0) && look.justify != Justify::End;
    if (look.flow == Flow::Row || look.flow == Flow::Stack || loneText) return {room};

    const auto rows = RowHeights(box);
    const bool tight = Stacked(box, rows).natural > room;
    const float surplus = look.flow == Flow::Grid ? GridSurplus(box, rows, room) : 0;
    std::vector<Claim> claims;
    claims.reserve(rows.size());
    for (const auto [least, natural] : rows) {
      const Look& child = *flow[claims.size()]->look;
      if (tight) {
        claims.push_back({least, natural});
      } else if (look.flow == Flow::Column && child.grow > 0 && !child.height) {
        claims.push_back({natural, child.maxHeight.value_or(kUnbounded) + Down(child.margin), natural, *child.grow});
      } else {
        claims.push_back({natural + surplus, natural + surplus});
      }
    }
    return Share(claims, room - Gaps(box, rows.size()));
  }

  // Places.

  void PlaceIn(Box& box, const QRectF& cell, Pin pin) {
    const std::pair made{cell, static_cast<int>(pin.across) * 8 + static_cast<int>(pin.down)};
    if (box.made.sized != run_ && box.made.cell == made) return;
    box.made.cell = made;
    box.made.placed = run_;
    const Insets& margin = box.look->margin;
    const float height = HeightIn(box, cell.height(), pin.down);
    box.rect = {cell.left() + margin.left + (cell.width() - Across(margin) - box.rect.width()) * Lead(pin.across),
                cell.top() + margin.top + (cell.height() - Down(margin) - height) * Lead(pin.down), box.rect.width(),
                height};
    PlaceFlow(box);
    for (Box& child : box.children) {
      if (child.inFlow()) continue;
      QRectF holder = box.rect;
      Pin childPin = PinOf(child.look->anchor);
      if (box.data().kind == Kind::Slider) {
        holder.moveCenter({box.handle().x(), holder.center().y()});
        childPin.across = Align::Center;
      }
      PlaceAnchored(child, holder, childPin);
    }
  }

  void PlaceAnchored(Box& box, const QRectF& holder, Pin pin) {
    PlaceIn(box, holder.translated(box.data().position.x, -box.data().position.y), pin);
  }

  // A canvas that is made narrower must not leave a floating button outside.
  void KeepWithin(Box& box, const QRectF& canvas, Pin pin) {
    const double shift =
        std::max(canvas.left() - box.rect.left(), 0.0) + std::min(canvas.right() - box.rect.right(), 0.0);
    if (shift != 0) PlaceAnchored(box, canvas.translated(shift, 0), pin);
  }

  // Where the open dialogs show what they say: the cards on their dimmed canvases.
  static std::optional<QRectF> DialogCards(const std::vector<Box>& layers) {
    std::optional<QRectF> cards;
    for (const Box& layer : layers) {
      if (layer.look->layer != Layer::Dialog && layer.look->layer != Layer::Tip) continue;
      for (const Box& card : layer.children) {
        if (card.inFlow()) cards = cards ? cards->united(card.rect) : card.rect;
      }
    }
    return cards;
  }

  // What is moved after it was placed is placed again by the next layout.
  void MoveDown(Box& box, double distance) {
    box.rect.translate(0, distance);
    box.made.cell.reset();
    box.made.placed = run_;
    for (Box& child : box.children) MoveDown(child, distance);
  }

  // Floating lines may pass over the page, but not over a dialog's text: they go above its card, or below it when
  // there is no room above. False when there is room on neither side, and they wait until the dialog is closed.
  bool KeepClearOf(Box& toasts, const QRectF& cards, const QRectF& canvas) {
    constexpr double kGap = 8;
    if (!toasts.rect.intersects(cards)) return true;
    const double above = cards.top() - kGap - toasts.rect.height(), below = cards.bottom() + kGap;
    if (above >= canvas.top()) {
      MoveDown(toasts, above - toasts.rect.top());
    } else if (below + toasts.rect.height() <= canvas.bottom()) {
      MoveDown(toasts, below - toasts.rect.top());
    } else {
      return false;
    }
    return true;
  }

  // The room for a scroll view's content, moved by how far it is scrolled.
  static QRectF Scrolled(Box& box) {
    const float overflow = Stacked(box, RowHeights(box)).natural - box.inner().height();
    box.scrollRange = overflow > 0.5f ? overflow : 0;
    float& wanted = box.data().scrollOffset;
    box.scrollOffset = std::clamp(wanted, 0.f, box.scrollRange);
    if (wanted != kScrolledToEnd) wanted = box.scrollOffset;
    return box.inner().adjusted(0, 0, 0, box.scrollRange).translated(0, -box.scrollOffset);
  }

  // How far content must rise for no line of its texts to be cut by the edge: the rest of the cut line, with the
  // leading below it.
  static double CutByEdge(const Box& box, double edge) {
    constexpr double kTolerance = 0.5;
    double cut = 0;
    box.ForEachLine([&](const auto&, const QRectF& glyphs) {
      if (glyphs.top() < edge - kTolerance && glyphs.bottom() > edge + kTolerance) {
        cut = std::max(cut, glyphs.bottom() + glyphs.height() * (box.style.lineHeight - 1) / 2 - edge);
      }
    });
    for (const Box& child : box.children) {
      if (child.inFlow() && child.rect.top() < edge && child.rect.bottom() > edge) {
        cut = std::max(cut, CutByEdge(child, edge));
      }
    }
    return cut;
  }

  // A view that follows its newest line, as a log does, shows only whole lines: the one that its top edge would cut
  // goes out of sight, and leaves a little room below the last.
  void KeepLinesWhole(Box& box, const std::vector<Box*>& flow) {
    if (box.data().scrollOffset != kScrolledToEnd || box.scrollRange <= 0) return;
    const double edge = box.rect.top() + (box.look->border.alpha ? box.look->borderWidth + 2 : 0);
    const double cut = CutByEdge(box, edge);
    if (cut <= 0 || cut > box.inner().height() / 2) return;
    for (Box* child : flow) MoveDown(*child, -cut);
    box.scrollRange += cut;
    box.scrollOffset += cut;
  }

  void PlaceFlow(Box& box) {
    const auto flow = FlowOf(box);
    if (flow.empty()) return;
    const Look& look = *box.look;
    const bool scrolls = box.data().kind == Kind::Scroll;
    const QRectF room = scrolls ? Scrolled(box) : box.inner();
    const auto heights = ShareHeight(box, flow, room.height());
    const auto [lead, spread] =
        Justified(look.justify, room.height() - Sum(heights) - Gaps(box, heights.size()), heights.size());
    double top = room.top() + lead;
    std::span<Box* const> rest = flow;
    for (const float height : heights) {
      const auto row = rest.first(std::min(BoxesPerRow(box), rest.size()));
      PlaceRow(box, row, {room.left(), top, room.width(), height});
      rest = rest.subspan(row.size());
      top += height + look.gap + spread;
    }
    if (scrolls) KeepLinesWhole(box, flow);
  }

  void PlaceRow(const Box& box, std::span<Box* const> row, QRectF cell) {
    const Flow flow = box.look->flow;
    const auto outerWidth = [](const Box* child) { return child->rect.width() + Across(child->look->margin); };
    float gap = box.look->gap;
    if (flow == Flow::Row) {
      float spare = cell.width() - Gaps(box, row.size());
      for (const Box* child : row) spare -= outerWidth(child);
      const auto [lead, spread] = Justified(box.look->justify, spare, row.size());
      cell.translate(lead, 0);
      gap += spread;
    }
    for (Box* child : row) {
      const Align align = AlignOf(*child, box);
      if (flow == Flow::Row) cell.setWidth(outerWidth(child));
      if (flow == Flow::Grid) cell.setWidth(CellWidth(box));
      PlaceIn(*child, cell, {align, flow == Flow::Row || flow == Flow::Stack ? align : Align::Stretch});
      if (flow != Flow::Stack) cell.translate(cell.width() + gap, 0);
    }
  }

  Materials& materials_;
  const uint64_t keptSince_;  // what changed later is not kept
  const bool tabsMissed_;     // a page was shown or hidden since
  const uint64_t run_;
};

}  // namespace

Layout LayOut(Materials& materials, const Node& overlay, Layout before) {
  return Layouter(materials, before).Run(overlay, before);
}

}  // namespace biluo
