/*
 * Finds what lies under the pointer in the current layout and turns a press, its moves and its
 * release into slider changes, scrolling, pointer handler calls or one activation. A press records
 * a gesture, moves either drag its control or turn it into scrolling, and the release activates
 * the control if the pointer is still on it. Each step asks for the layout again, since handlers
 * may have changed the screen in between. An open dropdown list is a separate tree that is handed
 * to the layout as its overlay.
 */
#include "window/interaction.h"

#include "engine/containers.h"
#include "engine/engine.h"
#include "engine/errors.h"
#include "engine/reach.h"
#include "engine/strings.h"

namespace biluo {
namespace {

constexpr double kDragDistance = 14;  // a press that wanders less than this is still a press

Node FirstOf(const std::vector<const Box*>& boxes, const auto& matches) {
  const auto found = std::ranges::find_if(boxes, [&](const Box* box) { return matches(*box); });
  return found == boxes.end() ? Node() : (*found)->node;
}

Node ControlAmong(const std::vector<const Box*>& boxes) {
  return FirstOf(boxes, [](const Box& box) { return IsControl(box.node); });
}

Node ScrollAmong(const std::vector<const Box*>& boxes) {
  return FirstOf(boxes, [](const Box& box) { return box.scrollRange > 0; });
}

std::shared_ptr<NodeData> MakeNode(Kind kind, const Attributes& attributes) {
  auto node = std::make_shared<NodeData>();
  node->kind = kind;
  node->look = std::make_shared<const Look>(Engine::Current().screens().theme().Apply({}, attributes));
  return node;
}

// A dropdown's list opens towards the side that has more room.
Attributes MenuPlacement(const QRectF& owner, const QRectF& canvas) {
  constexpr double kLeastWidth = 220, kGap = 6, kEdge = 12;
  const double width = std::min(std::max(owner.width(), kLeastWidth), canvas.width() - 2 * kEdge);
  const double left = std::max(std::min(owner.left(), canvas.width() - width - kEdge), kEdge);
  const bool below = owner.center().y() < canvas.center().y();
  const double top = below ? owner.bottom() + kGap : kEdge;
  const double bottom = below ? kEdge : canvas.height() - owner.top() + kGap;
  return {{"style", "menu"},
          {"anchor", below ? "top-left" : "bottom-left"},
          {"width", Cat(ToInt(width))},
          {"margin", Cat(ToInt(top), " 0 ", ToInt(bottom), " ", ToInt(left))}};
}

}  // namespace

// A stale menu and a lost input are dropped before laying out, and the revision is read last, so
// what these steps change does not itself call for another layout.
const Layout& Interaction::layout() {
  if (revision_ == ScreenRevision()) return layout_;
  if (menu_ && (!menuOwner_ || WhyOutOfReach(menuOwner_))) menu_.Destroy();
  if (!IsOperable(edited_)) StopEditing();
  layout_ = LayOut(materials_, menu_, std::move(layout_));
  revision_ = ScreenRevision();
  return layout_;
}

// The open list is not part of the scene, so a control whose topmost parent is the menu counts
// without asking about reach.
bool Interaction::IsOperable(const Node& control) const {
  if (!control || !control.shown()) return false;
  const NodeData* root = &control.data();
  while (root->parent) root = root->parent;
  return (menu_ && root == &menu_.data()) || !WhyOutOfReach(control);
}

void Interaction::Press(QPointF point) {
  Cancel();
  const auto boxes = layout().BoxesAt(point);
  Node control = ControlAmong(boxes);
  // An inoperable control is not replaced by one beneath it, but the press may still scroll.
  if (!IsOperable(control)) control = {};
  if (control != edited_) StopEditing();
  // What follows the pointer itself keeps the drag, even inside a list.
  const bool dragged = control && (control.data().kind == Kind::Slider || control.data().pointer->drag);
  // The boxes point into the stored layout, so all that needs them is done before handlers run and
  // Slide asks for the layout again.
  gesture_ = {.control = control, .scroll = dragged ? Node() : ScrollAmong(boxes), .start = point, .last = point};
  TellPointer(control, &PointerHandlers::down, point);
  Slide(control, point);
}

void Interaction::Move(QPointF point) {
  if (!gesture_) return;
  Gesture& gesture = *gesture_;
  const QPointF previous = std::exchange(gesture.last, point);
  if (gesture.scrolling) return ScrollBy(gesture.scroll, previous.y() - point.y());
  if (gesture.scroll && std::abs(point.y() - gesture.start.y()) > kDragDistance) {
    // From a start at 300, a move to 287 is still a press; one to 285 scrolls by the whole 15. The
    // control is told the pointer is up and forgotten, so the release activates nothing.
    gesture.scrolling = true;
    ScrollBy(gesture.scroll, gesture.start.y() - point.y());
    return TellPointer(std::exchange(gesture.control, {}), &PointerHandlers::up, point);
  }
  if (!IsOperable(gesture.control)) return;
  TellPointer(gesture.control, &PointerHandlers::drag, point);
  Slide(gesture.control, point);
  gesture.inside = ControlAmong(layout().BoxesAt(point)) == gesture.control;
}

void Interaction::Release(QPointF point) {
  if (!gesture_) return;
  const Node control = std::exchange(gesture_, {})->control;
  // Judged before the handler runs, as that may change the layout; whether the control is still
  // operable is asked afterwards.
  const bool inside = ControlAmong(layout().BoxesAt(point)) == control;
  TellPointer(control, &PointerHandlers::up, point);
  if (inside && IsOperable(control)) RunGuarded("a press", [&] { Activate(control); });
}

void Interaction::Cancel() {
  // The gesture is emptied first, so a handler that cancels again finds nothing to end.
  if (const auto gesture = std::exchange(gesture_, {})) {
    TellPointer(gesture->control, &PointerHandlers::up, gesture->last);
  }
}

void Interaction::Wheel(QPointF point, float distance) { ScrollBy(ScrollAmong(layout().BoxesAt(point)), distance); }

void Interaction::Escape() {
  if (menu_) return menu_.Destroy();
  if (edited_) return StopEditing();
  Engine::Current().PressKey(kBackKey);
}

void Interaction::TellPointer(const Node& control, std::function<void(Vec2)> PointerHandlers::*handler, QPointF point) {
  // The handler is copied, so it outlives a node that it destroys. Places count from the canvas
  // centre with y upwards: on a 1000 by 600 canvas, (700, 200) becomes (200, 100).
  const auto listener = control ? (*control.data().pointer).*handler : nullptr;
  if (!listener) return;
  const QPointF offset = point - layout_.canvas.center();
  const Vec2 place{static_cast<float>(offset.x()), static_cast<float>(-offset.y())};
  RunGuarded("a pointer handler", [&] { listener(place); });
}

void Interaction::Slide(const Node& slider, QPointF point) {
  const Box* box = slider && slider.data().kind == Kind::Slider ? layout().Find(slider) : nullptr;
  if (!box || box->track().dx() <= 0) return;
  const NodeData& data = slider.data();
  const auto share = static_cast<float>(std::clamp((point.x() - box->track().x1()) / box->track().dx(), 0.0, 1.0));
  const float value = std::lerp(data.min, data.max, share);
  // On a track from 100 to 300 with values 0 to 10, a point at 176 gives 3.8. A whole slider
  // already at 4 is left alone, so moves within one step report no change.
  if ((data.whole ? std::round(value) : value) != data.value) slider.slider().Change(value);
}

void Interaction::ScrollBy(const Node& scroll, float distance) {
  const Box* box = scroll ? layout().Find(scroll) : nullptr;
  if (!box) return;
  // Counts from the offset laid out, since the node's own may be the mark for following the end.
  // At 90 of 100, a distance of 30 stops at 100.
  scroll.data().Update(scroll.data().scrollOffset, std::clamp(box->scrollOffset + distance, 0.f, box->scrollRange));
}

void Interaction::Activate(const Node& control) {
  const Kind kind = control.data().kind;
  if (kind == Kind::Toggle) control.toggle().Change(!control.toggle().isOn());
  if (kind == Kind::Dropdown) OpenMenu(control);
  if (kind == Kind::Input) edited_ = control;
  if (control.data().pressable) control.button().Click();
}

// The list is an ordinary tree outside the scene, so it is laid out, drawn, scrolled and pressed like any other.
void Interaction::OpenMenu(const Node& dropdown) {
  const Box* owner = layout().Find(dropdown);
  if (!owner || dropdown.data().options.empty()) return;
  const auto list = MakeNode(Kind::Scroll, MenuPlacement(owner->rect, layout_.canvas));
  for (int index = 0; index < SizeOf(dropdown.data().options); ++index) {
    const auto item = MakeNode(Kind::Text, {{"style", "menu-item"}});
    item->text = dropdown.data().options[index];
    item->selected = index == dropdown.dropdown().value();
    item->pressable = true;
    item->listeners.push_back([this, dropdown, index] {
      // The list closes before the choice is reported, so handlers of the change find no menu
      // open.
      menu_.Destroy();
      // One with a caption of its own is a menu of actions, which may be repeated.
      if (index != dropdown.dropdown().value() || dropdown.TryFind("Label")) dropdown.dropdown().Change(index);
    });
    AppendChild(*list, item);
  }
  // Fills the canvas behind the list, so a press beside the list closes it.
  const auto backdrop = MakeNode(Kind::Box, {{"anchor", "fill"}, {"modal", "true"}});
  backdrop->root = backdrop->pressable = true;
  backdrop->listeners.push_back([this] { menu_.Destroy(); });
  AppendChild(*backdrop, list);
  RefreshShown(*backdrop);
  menu_ = Node(backdrop);
  // Lets the next layout close the list once its dropdown is out of reach.
  menuOwner_ = dropdown;
}

}  // namespace biluo
