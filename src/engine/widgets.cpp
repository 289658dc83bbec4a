/*
 * Gives nodes typed handles such as Text, Button and Slider, whose state lives in the node's data
 * and not in the handle. The lookups on Node resolve a path, and most check that the node suits
 * the widget or throw an error with its path. For the controls that hold a value, Set stores it
 * silently, while Change stores it and then runs the listeners. Those read the value back from the
 * node, so storing must come before Notify.
 */
#include <cmath>

#include "engine/containers.h"
#include "engine/errors.h"
#include "engine/node_data.h"
#include "engine/services.h"
#include "engine/strings.h"

namespace biluo {
namespace {

// Copies the handle into the widget's Node part and checks nothing; that is left to the caller.
template <class Widget>
Widget As(const Node& node) {
  Widget widget;
  static_cast<Node&>(widget) = node;
  return widget;
}

[[noreturn]] void ThrowNotA(const Node& node, std::string_view widget) {
  throw std::runtime_error(Cat("\"", node.Path(), "\" is not ", widget));
}

template <class Widget>
Widget Exactly(const Node& node, Kind kind, std::string_view description) {
  if (node.data().kind != kind) ThrowNotA(node, description);
  return As<Widget>(node);
}

// Searches depth first, starting with the node itself. An unnamed node is not accepted as a match,
// but its children are still searched. Null means that nothing was found.
NodeData* FirstNamed(NodeData& node, Kind kind) {
  if (node.kind == kind && !node.name.empty()) return &node;
  MakeChildren(node);
  for (const auto& child : node.children) {
    if (NodeData* found = FirstNamed(*child, kind)) return found;
  }
  return nullptr;
}

// Keeps the visible text equal to the field's value and shows the placeholder only while that
// value is empty.
void SyncInputChildren(const Node& field) {
  field.text("Text").Set(field.data().text);
  field["Placeholder"].SetActive(field.data().text.empty());
}

}  // namespace

Text Node::text(std::string_view path) const {
  const Node node = (*this)[path];
  // A child found as "Text" takes precedence over other texts further up in the tree. A node that
  // is itself a text skips this step, and one without such a child is searched as a whole.
  const Node label = node.data().kind == Kind::Text ? Node() : node.TryFind("Text");
  NodeData* found = FirstNamed((label ? label : node).data(), Kind::Text);
  if (!found) ThrowNotA(node, "a text and holds none");
  return As<Text>(found->handle());
}

Button Node::button(std::string_view path) const {
  const Node node = (*this)[path];
  // Tests a flag and not the kind, so a node of any kind can serve as a button.
  if (!node.data().pressable) ThrowNotA(node, "a button");
  return As<Button>(node);
}

ScrollView Node::scroll(std::string_view path) const {
  const Node node = (*this)[path];
  NodeData* found = FirstNamed(node.data(), Kind::Scroll);
  if (!found) ThrowNotA(node, "a scroll view and holds none");
  return As<ScrollView>(found->handle());
}

// No kind is checked here: any node can be handled as an image.
Image Node::image(std::string_view path) const { return As<Image>((*this)[path]); }
Toggle Node::toggle(std::string_view path) const { return Exactly<Toggle>((*this)[path], Kind::Toggle, "a toggle"); }
Slider Node::slider(std::string_view path) const { return Exactly<Slider>((*this)[path], Kind::Slider, "a slider"); }

Dropdown Node::dropdown(std::string_view path) const {
  return Exactly<Dropdown>((*this)[path], Kind::Dropdown, "a dropdown");
}

InputField Node::input(std::string_view path) const {
  return Exactly<InputField>((*this)[path], Kind::Input, "an input field");
}

const std::string& Text::value() const { return data().text; }
void Text::Set(std::string value) const { data().Update(data().text, std::move(value)); }
void Text::SetColor(Color color) const { data().Update(data().textColor, std::optional(color)); }

void Text::Append(std::string_view more) const {
  // Changes the text in place and not through Update, so Touch has to be called by hand.
  data().text += more;
  data().Touch();
}

const std::string& Image::picture() const { return data().picture; }
float Image::fill() const { return data().value; }
// Keeps the fill within 0 to 1: 1.7 becomes 1 and -0.2 becomes 0. NaN fails the comparison and
// becomes 0 too.
void Image::SetFill(float fill) const { data().Update(data().value, fill > 0 ? std::min(fill, 1.f) : 0.f); }

void Image::SetPicture(std::string name) const {
  // An unknown picture is reported and replaced by the empty name, so it does not throw. The name
  // already set is not looked up again.
  if (name != data().picture && !name.empty() && !HasPicture(name)) {
    ReportError(Cat("no picture \"", name, "\" for \"", Path(), "\""));
    name.clear();
  }
  data().Update(data().picture, std::move(name));
}

bool Control::interactable() const { return data().interactable; }
void Control::SetInteractable(bool interactable) const { data().Update(data().interactable, interactable); }
void Control::RemoveAllListeners() const { data().listeners.clear(); }

void Control::Listen(Action listener) const {
  if (*this) data().listeners.push_back(std::move(listener));
}

void Control::Notify() const {
  // A listener may replace the listeners or discard the object that this handle belongs to. Hence
  // the copied handle, the path written out beforehand and the copied list. A listener added
  // during the round waits for the next; one removed still runs.
  const Node alive = *this;
  const std::string where = Cat("the handler of \"", Path(), "\"");
  for (const Action& listener : std::vector(data().listeners.list())) RunGuarded(where, listener);
}

void Button::OnClick(Action listener) const {
  RemoveAllListeners();
  Listen(std::move(listener));
}

void Button::Click() const {
  const Button self = *this;
  // Hiding comes before showing, so a node linked in both lists ends up shown. The listeners run
  // last and see the result.
  for (const std::string& link : self.data().hides) FindLinked(self, link).Hide();
  for (const std::string& link : self.data().shows) FindLinked(self, link).Show();
  self.Notify();
}

bool Toggle::isOn() const { return data().value != 0; }
void Toggle::Set(bool on) const { data().Update(data().value, on ? 1.f : 0.f); }

void Toggle::Change(bool on) const {
  Set(on);
  Notify();
}

void Toggle::OnChange(std::function<void(bool)> listener) const {
  RemoveAllListeners();
  // Replaces earlier listeners. The copied handle lets the state be read when the listener runs,
  // not when it is registered.
  Listen([self = *this, listener] { listener(self.isOn()); });
}

float Slider::value() const { return data().value; }

void Slider::Set(float value) const {
  // Rounds before clamping, so the limits hold even if they are not whole: with a maximum of 2.5,
  // 2.7 rounds to 3 and ends at 2.5.
  data().Update(data().value, std::clamp(data().whole ? std::round(value) : value, data().min, data().max));
}

void Slider::Change(float value) const {
  Set(value);
  Notify();
}

void Slider::OnChange(std::function<void(float)> listener) const {
  RemoveAllListeners();
  Listen([self = *this, listener] { listener(self.value()); });
}

const std::vector<std::string>& Dropdown::options() const { return data().options; }
int Dropdown::value() const { return ToInt(data().value); }

void Dropdown::SetOptions(std::vector<std::string> options) const {
  data().Update(data().options, Few(std::move(options)));
  // Fits the old index to the new options without notifying: index 4 becomes 1 when two options
  // are left. The options must be stored first, since Set reads their number.
  Set(value());
}

void Dropdown::Set(int index) const {
  // Without options the upper limit would be -1, below the lower one, which std::clamp does not
  // allow; the inner max makes it 0.
  data().Update(data().value, static_cast<float>(std::clamp(index, 0, std::max(SizeOf(options()) - 1, 0))));
}

void Dropdown::Change(int index) const {
  Set(index);
  Notify();
}

void Dropdown::OnChange(std::function<void(int)> listener) const {
  RemoveAllListeners();
  Listen([self = *this, listener] { listener(self.value()); });
}

const std::string& InputField::value() const { return data().text; }

void InputField::Set(std::string value) const {
  data().Update(data().text, std::move(value));
  SyncInputChildren(*this);
}

void InputField::Change(std::string value) const {
  Set(std::move(value));
  Notify();
}

void InputField::OnChange(std::function<void(const std::string&)> listener) const {
  RemoveAllListeners();
  // Passes a copy, because the listener may set the field and so change the very string that
  // value() refers to.
  Listen([self = *this, listener] { listener(std::string(self.value())); });
}

void ScrollView::ScrollToTop() const { data().Update(data().scrollOffset, 0.f); }
void ScrollView::ScrollToEnd() const { data().Update(data().scrollOffset, kScrolledToEnd); }

}  // namespace biluo
