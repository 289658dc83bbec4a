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

}  // namespace

std::string CapturePng() { return PaintPng(OffscreenMaterials()); }

std::vector<std::string> FindLayoutProblems() {
  Materials& materials = OffscreenMaterials();
  return Inspector(LayOut(materials), materials.pictures).problems;
}

}  // namespace biluo
