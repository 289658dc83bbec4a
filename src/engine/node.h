// The screen is a tree of named nodes. Node and the widgets below are cheap handles: copy them freely. A handle
// stays safe after its node is destroyed; changes then have no effect.
//
//   panel.text("Title").Set("背包");
//   panel.button("Up").OnClick([this] { TurnPage(-1); });
//   panel["Tip"].Hide();
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/look.h"

namespace biluo {

class Component;
struct NodeData;
class Text;
class Button;
class Image;
class Toggle;
class Slider;
class Dropdown;
class InputField;
class ScrollView;

using Action = std::function<void()>;

struct PointerHandlers {
  // Each is told where the pointer is on the canvas.
  std::function<void(Vec2)> down, drag, up;
};

class Node {
 public:
  Node() = default;
  explicit Node(std::shared_ptr<NodeData> data) : data_(std::move(data)) {}

  // False for an empty handle and a destroyed node.
  explicit operator bool() const;
  bool operator==(const Node&) const = default;

  const std::string& name() const;
  void SetName(std::string name) const;
  // From the scene's root, which is left out.
  std::string Path() const;

  // Paths are divided by '/', reach hidden nodes and skip unnamed ones; ".." is the parent and "" the node itself.
  // A missing path throws an error that names it.
  Node operator[](std::string_view path) const;
  // An empty handle when the path is missing.
  Node TryFind(std::string_view path) const;
  Node parent() const;
  std::vector<Node> children() const;
  Node child(int index) const;

  // The widget at the path; any node can be treated as an image. text and scroll also look inside the node there, so
  // that a button's label is text("Sure").
  Text text(std::string_view path = "") const;
  Button button(std::string_view path = "") const;
  Image image(std::string_view path = "") const;
  Toggle toggle(std::string_view path = "") const;
  Slider slider(std::string_view path = "") const;
  Dropdown dropdown(std::string_view path = "") const;
  InputField input(std::string_view path = "") const;
  ScrollView scroll(std::string_view path = "") const;

  // Its own flag, and whether it and all that hold it are active.
  bool active() const;
  bool shown() const;
  void SetActive(bool active) const;
  void Show() const { SetActive(true); }
  void Hide() const { SetActive(false); }

  // Moves an anchored node away from its anchor; a node in a row, column or grid only remembers it.
  Vec2 position() const;
  void SetPosition(Vec2 position) const;
  void SetScale(float scale) const;
  void SetOpacity(float opacity) const;
  // Multiplies the colours of its surface and picture.
  void SetTint(Color tint) const;
  // Lays a style of the theme over the look that its screen file gave it; "" takes it off again.
  void SetStyle(const std::string& style) const;
  void SetBorderColor(Color color) const;
  void SetSelected(bool selected) const;
  // Selects it and none of its siblings.
  void SelectAlone() const;

  void OnPointer(PointerHandlers handlers) const;
  // A large hidden panel is made when it is first shown or looked into. Runs the action then, before anything sees
  // what lies below it, or at once if that is made: for wiring that only the panel's own controls need.
  void WhenMade(Action action) const;

  // A copy as the last child of `parent`, with new components and no listeners.
  Node Clone(const Node& parent) const;
  void MoveToEnd() const;
  // Draws the node, the root of a layer, over everything shown now, whatever their layers, until it is hidden; what
  // is shown later in the highest of them covers it again.
  void BringToFront() const;
  void Destroy() const;

  template <class Type>
  Type* TryComponent() const {
    return static_cast<Type*>(FindComponent([](Component* found) { return dynamic_cast<Type*>(found) != nullptr; }));
  }
  template <class Type>
  Type& component() const {
    if (Type* found = TryComponent<Type>()) return *found;
    ThrowMissing(typeid(Type).name());
  }
  template <class Type>
  Type& AddComponent() const {
    return static_cast<Type&>(Attach(std::make_unique<Type>()));
  }

  // For the engine and the window. Throws on an empty handle.
  NodeData& data() const;

 private:
  Component* FindComponent(bool (*matches)(Component*)) const;
  Component& Attach(std::unique_ptr<Component> component) const;
  [[noreturn]] void ThrowMissing(std::string_view thing) const;

  std::shared_ptr<NodeData> data_;
};

class Text : public Node {
 public:
  const std::string& value() const;
  void Set(std::string value) const;
  void Append(std::string_view more) const;
  void SetColor(Color color) const;
};

class Image : public Node {
 public:
  const std::string& picture() const;
  // The name of a picture asset, or "" for none.
  void SetPicture(std::string name) const;
  float fill() const;
  // From 0 to 1; NaN is empty.
  void SetFill(float fill) const;
};

// What the player operates. Listeners run in order, over a copy of the list, each guarded on its own.
class Control : public Node {
 public:
  bool interactable() const;
  void SetInteractable(bool interactable) const;
  void RemoveAllListeners() const;

 protected:
  void Listen(Action listener) const;
  void Notify() const;
};

class Button : public Control {
 public:
  // Makes this the only listener.
  void OnClick(Action listener) const;
  void AddListener(Action listener) const { Listen(std::move(listener)); }
  // What a press does: first the screen file's `hides` and `shows`, then the listeners.
  void Click() const;
};

// For each of these, Set is silent and Change is what the player does: it sets, then tells the listener.
// OnChange replaces the listener.
class Toggle : public Control {
 public:
  bool isOn() const;
  void Set(bool on) const;
  void Change(bool on) const;
  void OnChange(std::function<void(bool)> listener) const;
};

class Slider : public Control {
 public:
  float value() const;
  void Set(float value) const;
  void Change(float value) const;
  void OnChange(std::function<void(float)> listener) const;
};

class Dropdown : public Control {
 public:
  const std::vector<std::string>& options() const;
  void SetOptions(std::vector<std::string> options) const;
  int value() const;
  void Set(int index) const;
  void Change(int index) const;
  void OnChange(std::function<void(int)> listener) const;
};

class InputField : public Control {
 public:
  const std::string& value() const;
  void Set(std::string value) const;
  void Change(std::string value) const;
  void OnChange(std::function<void(const std::string&)> listener) const;
};

class ScrollView : public Node {
 public:
  void ScrollToTop() const;
  void ScrollToEnd() const;
};

}  // namespace biluo
