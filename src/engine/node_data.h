// What a node holds. Game code uses the handles of engine/node.h; this is for the engine, the window and test tools.
#pragma once

#include <limits>
#include <optional>

#include "engine/component.h"
#include "engine/containers.h"
#include "engine/node.h"

namespace biluo {

enum class Kind : uint8_t { Box, Text, Image, Bar, Toggle, Slider, Dropdown, Input, Scroll };

inline constexpr float kScrolledToEnd = std::numeric_limits<float>::infinity();

// Where a screen file writes the children of a node that are not made yet: see Screens::MakeChildren.
struct WrittenChildren;

// The part of a node that a clone copies. A scene holds thousands of nodes: what few of them hold is kept apart.
struct NodeState {
  std::string name;
  Kind kind = Kind::Box;
  bool active = true;

  std::shared_ptr<const Look> look;
  std::shared_ptr<const Look> writtenLook;  // as the screen file gave it
  Vec2 position;
  float scale = 1;
  float opacity = 1;
  Color tint = kWhite;
  std::optional<Color> textColor, borderColor;  // set by code, over the look's
  bool selected = false;
  bool pressable = false;  // a button, whatever its kind
  bool interactable = true;
  bool whole = false;  // a slider that stops at whole numbers
  bool panel = false;  // written as a panel or a dialog: a view of its own
  // Nodes that the screen file ties to this one: see FindLinked.
  Few<std::string> hides, shows;
  std::string tab;  // it counts as selected while that node is shown

  std::string text;     // of a text or an input field
  std::string picture;  // of an image; on any other kind it is drawn as the background
  float value = 0;      // a fill, a toggle's 0 or 1, a slider's value, a dropdown's index
  float min = 0, max = 1;
  float scrollOffset = 0;  // from the top; the window holds it within the content
  Few<std::string> options;

  Few<std::string> componentNames;
  // A large hidden panel is made when it is first shown or looked into, from its screen file: until then this says
  // where, and it has no children.
  std::shared_ptr<const WrittenChildren> unmade;
};

struct NodeData : NodeState, std::enable_shared_from_this<NodeData> {
  NodeData* parent = nullptr;
  std::vector<std::shared_ptr<NodeData>> children;  // the unnamed ones too
  uint64_t shownAt = 0;                             // orders the nodes of a layer
  // The layer that a node brought to the front is drawn in while it stays shown, over what was shown before.
  std::optional<Layer> frontLayer;
  // When it, or anything below it, last changed in a way that a layout could see, on the clock of LayoutClock().
  uint64_t changedAt = 0;
  bool root = false;  // of the running scene, or outliving scenes
  bool shown = false;
  bool destroyed = false;

  Few<Action> listeners;
  Few<Action> whenMade;
  Rare<PointerHandlers> pointer;
  Few<std::shared_ptr<Component>> components;

  ~NodeData();

  Node handle() { return Node(shared_from_this()); }
  // Tells the window that there is something new to draw, if this node is shown, and marks it and its holders as
  // changed, shown or not, so that a layout knows what it must do again.
  void Touch();
  template <class Value>
  void Update(Value& member, Value changed) {
    if (member == changed) return;
    member = std::move(changed);
    Touch();
  }
};

// Its own layer, or the one that it was brought to the front in.
inline Layer DrawnLayer(const NodeData& node) { return node.frontLayer.value_or(node.look->layer); }

// Rises whenever something shown changes.
uint64_t ScreenRevision();
// Rises whenever any node changes, shown or not, and with every node that is shown or hidden.
uint64_t LayoutClock();
// The time on that clock when a node was last shown, hidden or restyled, or a root was shown: what may have changed
// the layers, and what a tab, which follows whether its page is shown, may have missed.
uint64_t LastShownChange();

// A detached copy of a tree, with its components made but not yet created.
std::shared_ptr<NodeData> CopyTree(const NodeData& original);
// Makes a fresh tree, which nothing shows yet, live in place: its components are made but not yet created.
void MakeComponents(NodeData& tree);
void AppendChild(NodeData& parent, std::shared_ptr<NodeData> child);
// Makes the children of a panel that is not made yet, with their components; anything that looks among a node's
// children calls this first.
void MakeChildren(NodeData& node);
// Brings `shown` up to date from this node down, and tells the components.
void RefreshShown(NodeData& node);

// The node that a `hides`, `shows` or `tab` names: the nearest holder of that name, or else the path as seen from the
// nearest holder that has it. Throws when there is none.
Node FindLinked(const Node& from, std::string_view link);

}  // namespace biluo
