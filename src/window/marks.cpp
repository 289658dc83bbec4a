#include "window/marks.h"

#include "engine/reach.h"
#include "engine/services.h"
#include "window/colors.h"

namespace biluo {
namespace {

constexpr float kDisabledOpacity = 0.42f;
constexpr float kGlyphOverhang = 0.25f;  // how far a glyph may reach beyond its square, in units of its size
constexpr float kSwitchHeight = 40;
constexpr float kTrackHeight = 10;
constexpr float kUnderlineHeight = 4;
constexpr float kIndicatorWidth = 4;
constexpr Color kPressedVeil{255, 255, 255, 34};

QRectF Around(QPointF centre, double width, double height) {
  return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

SurfaceMark Pill(Color color, Color border = {}) { return {color, color, kUnbounded, border, 1.5f}; }

// A backdrop that can be pressed does not flash.
bool LightsUpWhenPressed(const Box& box) {
  return (box.data().pressable || box.data().kind == Kind::Dropdown) && !box.look->modal &&
         box.look->anchor != Anchor::Fill;
}

uint64_t lists = 0;  // made so far, to tell which one listed a box last

class MarkLister {
 public:
  MarkLister(const Highlights& highlights, DisplayList* before) : before_(before) {
    list.highlights = highlights;
    list.id = ++lists;
    // Most lists hold about as many marks as the one before: room made at once spares moving them as it grows.
    if (before) list.marks.reserve(before->marks.size() + before->marks.size() / 4);
    // What the player presses or edits is drawn otherwise, and a list that dropped marks holds them elsewhere.
    if (before_ && (before_->highlights != highlights || before_->erased)) before_ = nullptr;
    if (before_) list.keptFrom = before_->id;
  }

  void AddBox(const Box& box, float outerOpacity) {
    if (Reuse(box, outerOpacity)) return;
    const size_t first = marks.size();
    ListBox(box, outerOpacity);
    box.listed = {list.id,         first,    marks.size() - first, box.made.built, box.made.sized,
                  box.made.placed, box.clip, outerOpacity};
  }

  DisplayList list;
  std::vector<Mark>& marks = list.marks;

 private:
  // A box that the layout kept from the one before, and no pass of it reached, is as it was with all it holds.
  bool Reuse(const Box& box, float outerOpacity) {
    Box::Listed& listed = box.listed;
    if (!before_ || listed.list != before_->id || listed.built != box.made.built || listed.sized != box.made.sized ||
        listed.placed != box.made.placed || listed.clip != box.clip || listed.opacity != outerOpacity ||
        listed.first + listed.count > before_->marks.size()) {
      return false;
    }
    const size_t at = marks.size();
    const auto from = before_->marks.begin() + static_cast<ptrdiff_t>(listed.first);
    marks.insert(marks.end(), std::make_move_iterator(from),
                 std::make_move_iterator(from + static_cast<ptrdiff_t>(listed.count)));
    auto& kept = list.kept;
    if (!kept.empty() && kept.back().at + kept.back().count == at &&
        kept.back().from + kept.back().count == listed.first) {
      kept.back().count += listed.count;
    } else if (listed.count > 0) {
      kept.push_back({at, listed.first, listed.count});
    }
    MoveListed(box, static_cast<ptrdiff_t>(at) - static_cast<ptrdiff_t>(listed.first));
    return true;
  }

  // Each box that it holds has its marks moved along with its own, and is kept as well, when next its holder is not.
  void MoveListed(const Box& box, ptrdiff_t shift) const {
    box.listed.list = list.id;
    box.listed.first += shift;
    for (const Box& child : box.children) {
      if (child.listed.list == before_->id) MoveListed(child, shift);
    }
  }

  void ListBox(const Box& box, float outerOpacity) {
    const NodeData& node = box.data();
    // Neither a dialog that a tap no longer closes, nor a choice that is made for good, is out of order.
    const bool dimmed = !node.interactable && !node.look->modal && !node.selected;
    const float undimmed = outerOpacity * std::min(node.opacity, 1.f);
    const float opacity = undimmed * (dimmed ? kDisabledOpacity : 1);
    if (opacity <= 0) return;
    Pen pen{marks, box.clip, opacity};
    if (box.rect.intersects(box.clip)) {
      AddSurface(box, pen);
      AddWidget(box, pen);
      AddText(box, pen);
    }
    if (box.node != highlights_.edited) {
      // A control held by a disabled one that lends it no dimness shows its own state.
      const float lent = box.look->dimsControls ? opacity : undimmed;
      for (const Box& child : box.children) AddBox(child, IsControl(child.node) ? lent : opacity);
    }
    if (box.scrollRange > 0) AddScrollIndicator(box, pen);
    if (box.node == highlights_.pressed && LightsUpWhenPressed(box)) {
      pen.Add(box.rect, SurfaceMark{kPressedVeil, kPressedVeil, box.look->radius * box.scale});
    }
  }

  struct Pen {
    std::vector<Mark>& marks;
    QRectF clip;
    float opacity;

    void Add(const QRectF& rect, auto shape, double overhang = 0) const {
      const QRectF visible = rect.adjusted(-overhang, -overhang, overhang, overhang) & clip;
      if (!visible.isEmpty()) marks.push_back({rect, visible, opacity, std::move(shape)});
    }
    // Draws only the left part of the box.
    Pen Filling(const Box& box, float fill) const {
      return {marks, clip & box.rect.adjusted(0, 0, box.rect.width() * (fill - 1), 0), opacity};
    }
  };

  void AddSurface(const Box& box, const Pen& whole) {
    const NodeData& node = box.data();
    const Look& look = *box.look;
    const Pen pen = node.kind == Kind::Image ? whole.Filling(box, node.value) : whole;
    const float radius = look.radius * box.scale;
    if (look.modal && box.opaque() && pen.opacity >= 1 && radius == 0) {
      // What goes on behind a view that takes the page over costs no painting.
      const QRectF hidden = (box.rect & pen.clip).adjusted(-0.01, -0.01, 0.01, 0.01);
      if (std::erase_if(marks, [&](const Mark& mark) { return hidden.contains(mark.visible); }) > 0) {
        list.erased = true;
        list.kept.clear();
      }
    }
    if (look.background.alpha || look.backgroundEnd) {
      pen.Add(box.rect, SurfaceMark{Tinted(look.background, node.tint),
                                    Tinted(look.backgroundEnd.value_or(look.background), node.tint), radius});
    }
    if (!node.picture.empty()) pen.Add(box.rect, PictureMark{node.picture, look.fit, radius, node.tint});
    if (node.kind == Kind::Bar) AddGauge(box, pen);
    const Color border = box.node == highlights_.edited ? ThemeColor("gold") : node.borderColor.value_or(look.border);
    if (border.alpha && look.borderWidth > 0) {
      pen.Add(box.rect, SurfaceMark{.radius = radius, .border = border, .borderWidth = look.borderWidth * box.scale});
    }
    if (look.underline.alpha) {
      const QPointF centre(box.rect.center().x(), box.rect.bottom() - kUnderlineHeight / 2);
      pen.Add(Around(centre, std::min(box.rect.width(), 2.2 * box.style.size), kUnderlineHeight), Pill(look.underline));
    }
  }

  static void AddGauge(const Box& box, const Pen& pen) {
    const Color accent = Tinted(box.look->accent, box.data().tint);
    const float radius = box.look->radius * box.scale;
    // A sliver is cut from a shape that is wide enough to follow the bar's round end.
    QRectF filled = box.rect;
    filled.setWidth(std::max<double>(filled.width() * box.data().value, 2 * radius));
    pen.Filling(box, box.data().value).Add(filled, SurfaceMark{accent, accent, radius});
  }

  void AddWidget(const Box& box, const Pen& pen) const {
    const double unit = box.scale;
    const double right = box.rect.right() - box.look->padding.right * unit, middle = box.inner().center().y();
    if (box.data().kind == Kind::Toggle) {
      const bool on = box.data().value != 0;
      const QRectF track = Around({right - kSwitchWidth / 2 * unit, middle}, kSwitchWidth * unit, kSwitchHeight * unit);
      const double travel = (track.width() - track.height()) / 2, knob = track.height() * 0.75;
      pen.Add(track, on ? Pill(box.look->accent) : Pill(ThemeColor("well"), ThemeColor("edge")));
      pen.Add(Around(track.center() + QPointF(on ? travel : -travel, 0), knob, knob),
              Pill(on ? ThemeColor("well") : ThemeColor("muted")));
    } else if (box.data().kind == Kind::Slider) {
      QRectF track = Around(box.track().center(), box.track().dx(), kTrackHeight * unit);
      pen.Add(track, Pill(ThemeColor("well"), ThemeColor("edge")));
      track.setRight(box.handle().x());
      pen.Add(track, Pill(box.look->accent));
      pen.Add(Around(box.handle(), kHandleSize * unit, kHandleSize * unit),
              Pill(ThemeColor("paper"), box.look->accent));
    } else if (box.data().kind == Kind::Dropdown) {
      pen.Add(Around({right - kArrowWidth / 2 * unit, middle}, 14 * unit, 11 * unit), ArrowMark{box.style.color});
    }
  }

  static void AddText(const Box& box, Pen pen) {
    if (!box.text) return;
    if (box.text->width * box.scale > box.inner().width() + 1) pen.clip &= box.inner().adjusted(0, -8, 0, 8);
    box.ForEachLine([&](const auto& line, const QRectF& rect) {
      pen.Add(rect, LineMark{line, box.style.color}, rect.height() * kGlyphOverhang);
    });
  }

  void AddScrollIndicator(const Box& box, const Pen& pen) const {
    constexpr double kInset = 8, kShortest = 32;
    const double room = box.rect.height() - 2 * kInset;
    const double length = std::max(room * box.rect.height() / (box.rect.height() + box.scrollRange), kShortest);
    // Without padding to run in, it stands just outside, clear of the content.
    const double left = box.rect.right() + (box.padding.right >= 2 * kIndicatorWidth ? -2 : 1) * kIndicatorWidth;
    const double top = box.rect.top() + kInset + (room - length) * box.scrollOffset / box.scrollRange;
    pen.Add({left, top, kIndicatorWidth, length}, Pill(ThemeColor("edge")));
  }

  DisplayList* before_;
  const Highlights& highlights_ = list.highlights;
};

}  // namespace

DisplayList ListMarks(const Layout& layout, const Highlights& highlights, DisplayList* before) {
  MarkLister lister(highlights, before);
  for (const Box& layer : layout.layers) lister.AddBox(layer, 1);
  return std::move(lister.list);
}

std::vector<QRectF> Differences(const DisplayList& before, const DisplayList& after) {
  std::vector<QRectF> places;
  size_t unmatched = 0;
  const auto dropUntil = [&](size_t end) {
    for (; unmatched < end; ++unmatched) places.push_back(before.marks[unmatched].visible);
  };
  const bool related = before.id != 0 && after.keptFrom == before.id;
  auto run = related ? after.kept.begin() : after.kept.end();
  // Marks are matched in order, so a change in what lies on top counts as well.
  for (size_t at = 0; at < after.marks.size();) {
    while (run != after.kept.end() && run->at + run->count <= at) ++run;
    const bool takes = run != after.kept.end() && run->from >= unmatched;
    if (takes && run->at == at) {
      dropUntil(run->from);
      unmatched += run->count;
      at += run->count;
      continue;
    }
    // A mark made again is looked for no further than the next run, which stays matched as it is.
    const auto end = before.marks.begin() + static_cast<ptrdiff_t>(takes ? run->from : before.marks.size());
    const Mark& mark = after.marks[at++];
    const auto same = std::find(before.marks.begin() + static_cast<ptrdiff_t>(unmatched), end, mark);
    if (same == end) {
      places.push_back(mark.visible);
    } else {
      dropUntil(same - before.marks.begin());
      ++unmatched;
    }
  }
  dropUntil(before.marks.size());
  return places;
}

}  // namespace biluo
