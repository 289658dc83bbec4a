#include "window/snapshot.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/reach.h"
#include "engine/rich_text.h"
#include "engine/strings.h"
#include "window/offscreen.h"
#include "window/painting.h"

namespace biluo {
namespace {

constexpr double kSlack = 2;       // units that nobody would notice
constexpr double kHalfUnit = 0.5;  // what shows less than this far past a rounded corner is lost in its smoothing

// By how much `rect` sticks out of `room`.
double Excess(const QRectF& rect, const QRectF& room) {
  return std::max(
      {room.left() - rect.left(), rect.right() - room.right(), room.top() - rect.top(), rect.bottom() - room.bottom()});
}

std::string Describe(const Box& box) {
  constexpr int kQuotedLength = 12;
  const NodeData& node = box.data();
  std::string description = Cat(node.name.empty() ? "an unnamed part of \"" : "\"",
                                (node.name.empty() && node.parent ? box.node.parent() : box.node).Path(), "\"");
  if (node.kind != Kind::Text) return description;
  return Cat(description, " (", Replace(Substring(PlainText(node.text), 0, kQuotedLength), "\n", " "), ")");
}

// The last modal box and those after it.
std::span<const Box> Uncovered(const std::vector<Box>& boxes) {
  auto first = boxes.begin();
  for (auto box = boxes.begin(); box != boxes.end(); ++box) {
    if (box->look->modal) first = box;
  }
  return {first, boxes.end()};
}

class Inspector {
 public:
  Inspector(const Layout& layout, Pictures& pictures) : canvas_(layout.canvas), pictures_(pictures) {
    std::vector<Line> dialogLines;
    for (const Box& layer : Uncovered(layout.layers)) {
      // A layer is meant to lie over the others, but floating lines must leave what a dialog says legible.
      lines_.clear();
      images_.clear();
      if (layer.look->layer == Layer::Toast) lines_ = dialogLines;
      layer_ = layer.look->layer;
      Inspect(layer);
      if (layer.look->layer == Layer::Dialog || layer.look->layer == Layer::Tip) {
        dialogLines.insert(dialogLines.end(), lines_.begin(), lines_.end());
      }
    }
  }

  std::vector<std::string> problems;

 private:
  struct Line {
    const Box* box;
    QRectF rect;
  };

  void Report(const Box& box, std::string_view problem) {
    std::string line = Cat(Describe(box), " ", problem);
    if (std::ranges::find(problems, line) == problems.end()) problems.push_back(std::move(line));
  }

  void Inspect(const Box& box) {
    const NodeData& node = box.data();
    if (node.opacity <= 0) return;
    if (!node.picture.empty() && !pictures_.Aspect(node.picture)) {
      Report(box, Cat("has a picture that cannot be drawn: ", node.picture));
    }
    if (IsControl(box.node) && box.clip == canvas_ && Excess(box.rect, canvas_) > kSlack) {
      Report(box, "is off the canvas");
    }
    if (IsControl(box.node)) InspectControl(box);
    if (box.opaque()) {
      const auto covered = [&](const Line& line) { return (box.rect & box.clip).contains(line.rect); };
      std::erase_if(lines_, covered);
      std::erase_if(images_, covered);
    }
    if (node.kind == Kind::Input) return;  // what is typed may be any length
    // A picture in the flow of a row or a column, such as an item's icon in its cell, is not for a text to run into;
    // in a stack, what lies over it is meant to.
    const bool inRowOrColumn = holder_ && holder_->look->flow != Flow::Stack;
    if (node.kind == Kind::Image && !node.picture.empty() && box.inFlow() && inRowOrColumn && box.children.empty()) {
      if (const QRectF visible = box.rect & box.clip; !visible.isEmpty()) images_.push_back({&box, visible});
    }
    InspectText(box);
    InspectOverflow(box);
    const Box* const holder = std::exchange(holder_, &box);
    for (const Box& child : Uncovered(box.children)) Inspect(child);
    holder_ = holder;
    InspectCovers(box);
  }

  // A floating button may lie over the page, but where it rests it must leave the page's controls free.
  void InspectControl(const Box& box) {
    const QRectF visible = box.rect & box.clip;
    if (layer_ == Layer::Page) return pageControls_.push_back({&box, visible});
    if (layer_ != Layer::Floating) return;
    for (const Line& control : pageControls_) {
      const QRectF shared = control.rect & visible;
      if (std::min(shared.width(), shared.height()) > kSlack) Report(box, Cat("covers ", Describe(*control.box)));
    }
  }

  void InspectText(const Box& box) {
    InspectBreaks(box);
    box.ForEachLine([&](const auto&, const QRectF& rect) {
      if (rect.width() > box.inner().width() + kSlack) Report(box, "is clipped: its text is too wide");
      if (rect.top() < box.rect.top() - kSlack) Report(box, "is clipped: its text is too high");
      const QRectF visible = rect & box.clip;
      if (visible.isEmpty()) return;
      // A scroll view may hide lines above and below, but never the end of a line that it shows.
      if (visible.width() < rect.width() - kSlack && visible.height() > rect.height() / 2) {
        Report(box, "is cut: its text runs past the edge of the view that holds it");
      }
      for (const Line& other : lines_) {
        const QRectF shared = other.rect & visible;
        if (other.box != &box && std::min(shared.width(), shared.height()) > kSlack) {
          Report(box, Cat("overlaps ", Describe(*other.box)));
        }
      }
      for (const Line& image : images_) {
        const QRectF shared = image.rect & visible;
        if (std::min(shared.width(), shared.height()) > kSlack) Report(box, Cat("runs into ", Describe(*image.box)));
      }
      lines_.push_back({&box, visible});
    });
  }

  static constexpr std::u32string_view kNameJoints = U"の的";
  static bool IsIn(std::u32string_view set, char32_t character) { return set.find(character) != set.npos; }

  // A short text of letters and figures alone, such as the name of an item or a skill.
  static bool IsName(std::u32string_view text) {
    constexpr size_t kLongestName = 8;
    return text.size() <= kLongestName && std::ranges::all_of(text, [](char32_t character) {
             return QChar::isLetterOrNumber(character) || character == U'+' || character == U'-';
           });
  }

  // A text that wraps must break its lines where a line may end: a word or a figure broken in two (such as "1001万"
  // over "/2002万") means that its box is too narrow for it.
  void InspectBreaks(const Box& box) {
    if (!box.text || box.text->lines.size() < 2 || box.data().kind != Kind::Text) return;
    const std::u32string plain = QString::fromStdString(PlainText(box.data().text)).toStdU32String();
    // A line may end between two Chinese characters, but not inside a name, which has no blank or punctuation to end
    // at: "10倍界王拳" over two lines reads as two words. After a "の" or a "的" a name reads on.
    const bool name = IsName(plain);
    size_t at = 0;
    for (size_t index = 0; index + 1 < box.text->lines.size(); ++index) {
      const auto& glyphs = box.text->lines[index]->glyphs;
      for (const Glyph& glyph : glyphs) {
        while (at < plain.size() && plain[at] != glyph.character) ++at;
        if (at == plain.size()) return;  // drawn otherwise than written: nothing to compare
        ++at;
      }
      const size_t end = at;
      while (at < plain.size() && plain[at] == ' ') ++at;
      if (at == plain.size() || glyphs.empty()) return;
      if (plain[at] == '\n') {
        ++at;
      } else if (at == end && (!CanBreakBetween(glyphs.back().character, plain[at]) ||
                               (name && !IsIn(kNameJoints, glyphs.back().character)))) {  // not at a blank
        const std::u32string broken{glyphs.back().character, U'|', plain[at]};
        return Report(box, Cat("is cut: it breaks ", name ? "a name" : "a word or a figure", " across two lines at ",
                               QString::fromStdU32String(broken).toStdString()));
      }
    }
  }

  // A view laid over others (in a stack, or pinned over its holder's flow) must hide them wholly: its rounded corners
  // and a background that lets light through show what lies beneath.
  void InspectCovers(const Box& holder) {
    const auto children = Uncovered(holder.children);
    for (size_t index = 1; index < children.size(); ++index) {
      const Box& cover = children[index];
      const Look& look = *cover.look;
      if (look.background.alpha == 0 || (holder.look->flow != Flow::Stack && cover.inFlow())) continue;
      // A badge or a caption over a picture is meant to leave the rest of it seen.
      const QRectF room = holder.inner();
      if (cover.rect.width() < room.width() - kSlack || cover.rect.height() < room.height() - kSlack) continue;
      std::vector<QRectF> beneath;
      for (size_t under = 0; under < index; ++under) Painted(children[under], beneath);
      const QRectF shown = cover.rect & cover.clip;
      const bool seen = std::ranges::any_of(beneath, [&](const QRectF& rect) {
        const QRectF shared = rect & shown;
        return std::min(shared.width(), shared.height()) > kSlack;
      });
      if (!seen) continue;
      if (!cover.opaque()) {
        Report(cover, "lets what lies under it show through its background");
        continue;
      }
      const double radius = std::min<double>(look.radius * cover.scale, std::min(shown.width(), shown.height()) / 2);
      if (radius > kSlack &&
          std::ranges::any_of(beneath, [&](const QRectF& rect) { return ShowsAtACorner(rect, cover.rect, radius); })) {
        Report(cover, "lets what lies under it show at its rounded corners");
      }
    }
  }

  // The visible rectangles of what the box and those it holds paint; a rounded one less what its corners leave out.
  static void Painted(const Box& box, std::vector<QRectF>& rects) {
    const NodeData& node = box.data();
    if (node.opacity <= 0) return;
    const Look& look = *box.look;
    const bool surface = look.background.alpha || node.borderColor.value_or(look.border).alpha || !node.picture.empty();
    // The most that a rounded corner leaves out of the rectangle, along either side at the diagonal.
    const double inset = look.radius * box.scale * (1 - std::numbers::sqrt2 / 2);
    if (surface) rects.push_back(box.rect.adjusted(inset, inset, -inset, -inset) & box.clip);
    box.ForEachLine([&](const auto&, const QRectF& rect) { rects.push_back(rect & box.clip); });
    for (const Box& child : Uncovered(box.children)) Painted(child, rects);
  }

  // Whether `rect` reaches into what the rounding of `outline`'s corners leaves unpainted.
  static bool ShowsAtACorner(const QRectF& rect, const QRectF& outline, double radius) {
    const QPointF corners[] = {outline.topLeft(), outline.topRight(), outline.bottomLeft(), outline.bottomRight()};
    for (const QPointF& corner : corners) {
      const double across = corner.x() == outline.left() ? 1 : -1, down = corner.y() == outline.top() ? 1 : -1;
      const QRectF square = QRectF(corner, corner + QPointF(across * radius, down * radius)).normalized();
      const QRectF shared = rect & square;
      if (shared.isEmpty()) continue;
      // The point of the shared part nearest the corner, measured from the centre of the corner's arc.
      const QPointF nearest(across > 0 ? shared.left() : shared.right(), down > 0 ? shared.top() : shared.bottom());
      const QPointF centre = corner + QPointF(across * radius, down * radius);
      if (std::hypot(nearest.x() - centre.x(), nearest.y() - centre.y()) > radius + kHalfUnit) return true;
    }
    return false;
  }

  void InspectOverflow(const Box& box) {
    const QRectF room = box.scrollRange > 0 ? box.rect.adjusted(0, -box.scrollRange, 0, box.scrollRange) : box.rect;
    const Box* worst = nullptr;
    for (const Box& child : box.children) {
      if (!child.inFlow() || child.scale != box.scale) continue;
      if (Excess(child.rect, room) > (worst ? Excess(worst->rect, room) : kSlack)) worst = &child;
    }
    if (worst) Report(*worst, Cat("overflows its holder by ", ToInt(Excess(worst->rect, room))));
  }

  QRectF canvas_;
  Pictures& pictures_;
  std::vector<Line> lines_;
  std::vector<Line> images_;  // of the layer
  const Box* holder_ = nullptr;
  Layer layer_ = Layer::Page;
  std::vector<Line> pageControls_;
};

// Where a layout that kept boxes from the one before differs from one made anew, or nothing.
std::string DifferenceOf(const Box& kept, const Box& whole) {
  const auto path = [&] { return whole.node.Path(); };
  const auto same = [](const Extent& one, const Extent& other) {
    return one.least == other.least && one.natural == other.natural;
  };
  const auto sameText = [](const auto& one, const auto& other) {
    return one == other ||
           (one && other && one->width == other->width && one->sizes == other->sizes && one->lines == other->lines);
  };
  if (kept.node != whole.node) return Cat(path(), ": another node");
  if (kept.look != whole.look || !(kept.style == whole.style)) return Cat(path(), ": another look");
  if (kept.rect != whole.rect || kept.clip != whole.clip || kept.scale != whole.scale) {
    return Cat(path(), ": placed at ", kept.rect.x(), ",", kept.rect.y(), " ", kept.rect.width(), "x",
               kept.rect.height(), " instead of ", whole.rect.x(), ",", whole.rect.y(), " ", whole.rect.width(), "x",
               whole.rect.height());
  }
  if (!same(kept.heights, whole.heights) || (kept.widths && whole.widths && !same(*kept.widths, *whole.widths))) {
    return Cat(path(), ": measured otherwise");
  }
  if (!sameText(kept.text, whole.text)) return Cat(path(), ": another text");
  if (kept.scrollRange != whole.scrollRange || kept.scrollOffset != whole.scrollOffset) {
    return Cat(path(), ": scrolled otherwise");
  }
  if (kept.children.size() != whole.children.size()) return Cat(path(), ": holds other boxes");
  for (size_t index = 0; index < kept.children.size(); ++index) {
    if (std::string difference = DifferenceOf(kept.children[index], whole.children[index]); !difference.empty()) {
      return difference;
    }
  }
  return "";
}

std::string DifferenceOf(const Layout& kept, const Layout& whole) {
  if (kept.canvas != whole.canvas || kept.layers.size() != whole.layers.size()) return "other layers";
  for (size_t index = 0; index < kept.layers.size(); ++index) {
    if (std::string difference = DifferenceOf(kept.layers[index], whole.layers[index]); !difference.empty()) {
      return difference;
    }
  }
  return "";
}

}  // namespace

KeptLayout::KeptLayout() : layout_(std::make_unique<Layout>()) {}
KeptLayout::~KeptLayout() = default;

std::string KeptLayout::Difference() {
  Materials& materials = OffscreenMaterials();
  *layout_ = LayOut(materials, {}, std::move(*layout_));
  return DifferenceOf(*layout_, LayOut(materials));
}

struct KeptPicture::State {
  Layout layout;
  DisplayList marks;
  QImage picture;
};

KeptPicture::KeptPicture() : state_(std::make_unique<State>()) {}
KeptPicture::~KeptPicture() = default;

bool KeptPicture::SameAsWhole() {
  constexpr double kWindowScale = 0.75;
  Materials& materials = OffscreenMaterials();
  state_->layout = LayOut(materials, {}, std::move(state_->layout));
  const QSizeF canvas = state_->layout.canvas.size();
  const QSize pixels = (canvas * kWindowScale).toSize();
  const Viewport viewport(canvas, pixels);
  DisplayList marks = ListMarks(state_->layout, {}, &state_->marks);
  std::vector<QRect> parts{QRect(QPoint(), pixels)};
  if (state_->picture.size() == pixels) {
    parts = ChangedParts(state_->marks, marks, viewport);
  } else {
    state_->picture = QImage(pixels, QImage::Format_RGB32);
  }
  Paint(state_->picture, parts, marks.marks, viewport, materials);
  for (const QRect& part : parts) painted_ += qint64{part.width()} * part.height();
  state_->marks = std::move(marks);
  QImage whole(pixels, QImage::Format_RGB32);
  Paint(whole, whole.rect(), ListMarks(LayOut(materials)).marks, viewport, materials);
  return whole == state_->picture;
}

std::string CapturePng() { return PaintPng(OffscreenMaterials()); }

std::vector<std::string> FindLayoutProblems() {
  Materials& materials = OffscreenMaterials();
  return Inspector(LayOut(materials), materials.pictures).problems;
}

}  // namespace biluo
