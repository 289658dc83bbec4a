/*
 * Carries out what node handles ask of the tree: finding nodes by path, showing, hiding, styling,
 * copying and destroying them. Showing and hiding go through RefreshShown, which settles the flags
 * of the whole subtree with Propagate and only then lets the components follow. A panel whose
 * children are still unmade is filled by MakeChildren when it is shown or searched. Changes leave
 * their marks in three counters shared by the whole tree and in each node's changedAt.
 */
#include "engine/node.h"

#include "engine/containers.h"
#include "engine/engine.h"
#include "engine/errors.h"
#include "engine/node_data.h"
#include "engine/reach.h"
#include "engine/strings.h"

namespace biluo {
namespace {

// Rises when a node is shown, hidden, brought to the front, or touched while shown. The layout
// clock below also ticks for changes to hidden nodes.
uint64_t revision = 0;
uint64_t layoutClock = 0, lastShownChange = 0;

void Stamp(NodeData* from) {
  for (NodeData* holder = from; holder; holder = holder->parent) holder->changedAt = layoutClock;
}

void MarkChanged(NodeData& node) {
  ++layoutClock;
  Stamp(&node);
}

NodeData* NamedParent(const NodeData& node) {
  NodeData* parent = node.parent;
  while (parent && parent->name.empty()) parent = parent->parent;
  return parent;
}

// Unnamed nodes are searched in place, depth first; a named child that does not match is not
// entered. Of two equal names the first wins.
NodeData* NamedChild(NodeData& node, std::string_view name) {
  MakeChildren(node);
  for (const auto& child : node.children) {
    if (child->name == name) return child.get();
    if (NodeData* inner = child->name.empty() ? NamedChild(*child, name) : nullptr) return inner;
  }
  return nullptr;
}

void CollectNamedChildren(NodeData& node, std::vector<Node>& named) {
  MakeChildren(node);
  for (const auto& child : node.children) {
    child->name.empty() ? CollectNamedChildren(*child, named) : void(named.emplace_back(child));
  }
}

using Components = std::vector<std::shared_ptr<Component>>;

void Propagate(NodeData& node, Components& affected) {
  const bool shown = node.active && (node.parent ? node.parent->shown : node.root);
  // What lies below depends on this flag, so while it stays the same the walk can end here.
  if (shown == node.shown) return;
  // Made while the node still counts as hidden, so AppendChild does not refresh the new children;
  // the loop below shows them and gathers their components once.
  if (shown) MakeChildren(node);
  node.shown = shown;
  node.shownAt = ++revision;
  node.frontLayer.reset();
  node.changedAt = lastShownChange = layoutClock;
  affected.insert(affected.end(), node.components.begin(), node.components.end());
  for (const auto& child : node.children) Propagate(*child, affected);
}

void CollectComponents(const NodeData& node, Components& components) {
  components.insert(components.end(), node.components.begin(), node.components.end());
  for (const auto& child : node.children) CollectComponents(*child, components);
}

// Listeners hold handles, so a dead tree must let go of them or it would never be freed.
void Dismantle(NodeData& node) {
  node.destroyed = true;
  node.listeners.clear();
  node.whenMade.clear();
  node.pointer.Reset();
  node.components.clear();
  for (const auto& child : node.children) Dismantle(*child);
}

}  // namespace

uint64_t ScreenRevision() { return revision; }
uint64_t LayoutClock() { return layoutClock; }
uint64_t LastShownChange() { return lastShownChange; }

void NodeData::Touch() {
  // Adds 1 for a shown node and 0 for a hidden one.
  revision += shown;
  MarkChanged(*this);
}

std::shared_ptr<NodeData> CopyTree(const NodeData& original) {
  auto copy = std::make_shared<NodeData>();
  static_cast<NodeState&>(*copy) = original;
  for (const std::string& name : copy->componentNames) Lifecycle::Attach(*copy, MakeComponent(name));
  for (const auto& child : original.children) AppendChild(*copy, CopyTree(*child));
  return copy;
}

void MakeComponents(NodeData& tree) {
  for (const std::string& name : tree.componentNames) Lifecycle::Attach(tree, MakeComponent(name));
  for (const auto& child : tree.children) MakeComponents(*child);
}

void MakeChildren(NodeData& node) {
  if (!node.unmade) return;
  const auto written = std::move(node.unmade);  // what is made below may look here again
  for (auto& child : Engine::Current().screens().MakeChildren(*written)) {
    // Components come before AppendChild, which lets them follow the node at once if it is already
    // shown.
    MakeComponents(*child);
    AppendChild(node, std::move(child));
  }
  // Moved out before it runs: an action that calls WhenMade on this node finds it made, and the
  // new action runs at once.
  const Few<Action> waiting = std::move(node.whenMade);
  for (const Action& action : waiting) RunGuarded("the wiring of a panel", action);
}

void AppendChild(NodeData& parent, std::shared_ptr<NodeData> child) {
  child->parent = &parent;
  parent.children.push_back(std::move(child));
  MarkChanged(parent);  // a grid counts its hidden cells too
  if (parent.shown) RefreshShown(*parent.children.back());
}

// The flags settle over the whole subtree before any component hears of it, so component code does
// not meet a half-shown tree. The list shares ownership, which keeps a component alive if an
// earlier one destroys its node.
void RefreshShown(NodeData& node) {
  Components affected;
  const bool wasShown = node.shown;
  ++layoutClock;  // the nodes that are shown or hidden below bear this time
  Propagate(node, affected);
  if (node.shown != wasShown) Stamp(node.parent);
  if (!node.parent) lastShownChange = layoutClock;  // a root, which may hold layers or have left a tree
  for (const auto& component : affected) Lifecycle::FollowNode(*component);
}

NodeData::~NodeData() {
  // A handle can keep a child alive longer than its holder, and the raw parent pointer would then
  // dangle.
  for (const auto& child : children) child->parent = nullptr;
}

// Tries the names of the holders first, nearest first, then the link as a path below each holder.
// From A/B/C the link X is sought as A/B/X, then A/X, then X. The node is not its own answer.
Node FindLinked(const Node& from, std::string_view link) {
  for (Node holder = from; holder; holder = holder.parent()) {
    if (holder != from && holder.name() == link) return holder;
  }
  for (Node holder = from.parent(); holder; holder = holder.parent()) {
    if (Node found = holder.TryFind(link); found && found != from) return found;
  }
  throw std::runtime_error(Cat("\"", from.Path(), "\" is tied to \"", link, "\", which does not exist"));
}

NodeData& Node::data() const {
  if (!data_) throw std::runtime_error("a node handle was used before it was set");
  return *data_;
}

void Node::ThrowMissing(std::string_view thing) const {
  throw std::runtime_error(Cat("no \"", thing, "\" in \"", parent() ? Path() : name(), "\""));
}

Node::operator bool() const { return data_ && !data_->destroyed; }
const std::string& Node::name() const { return data().name; }
void Node::SetName(std::string name) const { data().name = std::move(name); }

std::string Node::Path() const {
  const Node holder = parent();
  if (!holder) return "";
  // Ends at the root's child: Tip in Bag in the root gives "Bag/Tip".
  return holder.parent() ? Cat(holder.Path(), "/", name()) : name();
}

Node Node::TryFind(std::string_view path) const {
  NodeData* node = &data();
  while (node && !path.empty()) {
    const std::string_view step = path.substr(0, path.find('/'));
    if (!step.empty()) node = step == ".." ? NamedParent(*node) : NamedChild(*node, step);
    // Drops the step and its slash. The last step has no slash: for "Tip", 4 is cut to 3.
    path.remove_prefix(std::min(step.size() + 1, path.size()));
  }
  return node ? node->handle() : Node();
}

Node Node::operator[](std::string_view path) const {
  Node found = TryFind(path);
  // Tests the pointer, not the handle's truth, since a destroyed node was still found.
  if (!found.data_) ThrowMissing(path);
  return found;
}

Node Node::parent() const { return TryFind(".."); }

std::vector<Node> Node::children() const {
  std::vector<Node> named;
  CollectNamedChildren(data(), named);
  return named;
}

Node Node::child(int index) const {
  const auto named = children();
  if (!HasIndex(named, index)) ThrowMissing(Cat("child ", index));
  return named[index];
}

bool Node::active() const { return data().active && !data().destroyed; }
bool Node::shown() const { return data().shown; }

void Node::SetActive(bool active) const {
  // A root needs no shown parent, so a destroyed one could otherwise be shown again.
  if (data().destroyed) return;
  data().active = active;
  RefreshShown(data());
}

Vec2 Node::position() const { return data().position; }
void Node::SetPosition(Vec2 position) const { data().Update(data().position, position); }
void Node::SetScale(float scale) const { data().Update(data().scale, scale); }
void Node::SetOpacity(float opacity) const { data().Update(data().opacity, opacity); }
void Node::SetTint(Color tint) const { data().Update(data().tint, tint); }
void Node::SetBorderColor(Color color) const { data().Update(data().borderColor, std::optional(color)); }
void Node::SetSelected(bool selected) const { data().Update(data().selected, selected); }
void Node::OnPointer(PointerHandlers handlers) const { data().pointer = std::move(handlers); }

void Node::WhenMade(Action action) const {
  if (data().unmade) return data().whenMade.push_back(std::move(action));
  if (!data().destroyed) action();
}

void Node::SetStyle(const std::string& style) const {
  const auto& written = data().writtenLook;
  const Theme& theme = Engine::Current().screens().theme();
  // Applied to the written look, not the current one, so a second style replaces the first instead
  // of adding to it.
  data().Update(data().look,
                style.empty() ? written : std::make_shared<const Look>(theme.Apply(*written, {{"style", style}})));
  lastShownChange = layoutClock;  // it may have moved to another layer
}

void Node::SelectAlone() const {
  for (const Node& sibling : parent().children()) sibling.SetSelected(sibling == *this);
}

Node Node::Clone(const Node& parent) const {
  const auto copy = CopyTree(data());
  AppendChild(parent.data(), copy);
  return Node(copy);
}

void Node::MoveToEnd() const {
  if (!data().parent) return;
  // The others keep their order: A B C D with B moved becomes A C D B.
  std::ranges::stable_partition(data().parent->children, [&](const auto& sibling) { return sibling != data_; });
  data().Touch();
}

void Node::BringToFront() const {
  // A Dialog raised while a Toast is drawn takes the Toast layer, and its new shownAt makes it the
  // latest there. Propagate drops frontLayer when the node is hidden.
  Layer top = data().look->layer;
  for (const Node& root : LayerRoots(Engine::Current().canvas())) top = std::max(top, DrawnLayer(root.data()));
  data().frontLayer = top;
  data().shownAt = ++revision;
  lastShownChange = layoutClock;
  data().Touch();
}

void Node::Destroy() const {
  if (!*this) return;
  const auto node = data_;  // this handle may live in something that dies below
  // Sequences unwind and components take their leave while the tree is still whole.
  Components components;
  // Includes the components of hidden nodes, which RefreshShown would pass over. The list keeps
  // them alive after Dismantle lets go of them.
  CollectComponents(*node, components);
  node->active = false;
  RefreshShown(*node);
  for (const auto& component : components) Lifecycle::End(*component);
  Dismantle(*node);
  if (NodeData* holder = std::exchange(node->parent, nullptr)) {
    std::erase(holder->children, node);
    MarkChanged(*holder);
  }
}

Component* Node::FindComponent(bool (*matches)(Component*)) const {
  for (const auto& component : data().components) {
    if (matches(component.get())) return component.get();
  }
  return nullptr;
}

Component& Node::Attach(std::unique_ptr<Component> component) const {
  if (data().destroyed) throw std::runtime_error(Cat("\"", name(), "\" is destroyed and takes no component"));
  // Taken before the move empties the pointer; the object itself stays where it is.
  Component& attached = *component;
  Lifecycle::Attach(data(), std::move(component));
  Lifecycle::FollowNode(attached);
  return attached;
}

}  // namespace biluo
