#include "window/snapshot.h"

#include "engine/reach.h"
#include "engine/strings.h"
#include "window/offscreen.h"
#include "window/painting.h"

namespace biluo {
namespace {

constexpr double kSlack = 2;  // units that nobody would notice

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
      std::erase_if(lines_, [&](const Line& line) { return (box.rect & box.clip).contains(line.rect); });
    }
    if (node.kind == Kind::Input) return;  // what is typed may be any length
    InspectText(box);
    InspectOverflow(box);
    for (const Box& child : Uncovered(box.children)) Inspect(child);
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
    box.ForEachLine([&](const auto&, const QRectF& rect) {
      if (rect.width() > box.inner().width() + kSlack) Report(box, "is clipped: its text is too wide");
      if (rect.top() < box.rect.top() - kSlack) Report(box, "is clipped: its text is too high");
      const QRectF visible = rect & box.clip;
      if (visible.isEmpty()) return;
      for (const Line& other : lines_) {
        const QRectF shared = other.rect & visible;
        if (other.box != &box && std::min(shared.width(), shared.height()) > kSlack) {
          Report(box, Cat("overlaps ", Describe(*other.box)));
        }
      }
      lines_.push_back({&box, visible});
    });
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
