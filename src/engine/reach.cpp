/*
 * Works out which nodes the player can operate. LayerRoots lists the separately layered trees from
 * the bottom up, and CoverOf uses that list to find a modal node lying over a given one.
 * WhyOutOfReach and ReachableControls both rest on it, while Tap acts on a node without asking
 * whether it is in reach.
 */
#include "engine/reach.h"

#include "engine/containers.h"
#include "engine/errors.h"
#include "engine/node_data.h"
#include "engine/services.h"
#include "engine/strings.h"

namespace biluo {
namespace {

bool IsLayerRoot(const NodeData& node) { return !node.parent || node.look->layer != Layer::Page; }

// Parents are visited before their children, and nothing below a hidden node is visited.
void ForEachShown(NodeData& node, const auto& visit) {
  if (!node.shown) return;
  visit(node);
  for (const auto& child : node.children) ForEachShown(*child, visit);
}

// The modal node that lies over this one, or null. Within a layer a modal covers the siblings written before it.
NodeData* CoverOf(NodeData* node, const std::vector<Node>& layers) {
  // Climbs to the root of the node's own layer, looking at each step only at later siblings. A
  // modal therefore does not cover its own contents. Siblings with a layer of their own are left
  // to the second loop.
  for (; !IsLayerRoot(*node); node = node->parent) {
    for (auto later = node->parent->children.rbegin(); later->get() != node; ++later) {
      NodeData& sibling = **later;
      if (sibling.shown && sibling.look->modal && !IsLayerRoot(sibling)) return &sibling;
    }
  }
  // `node` is now the layer's root, so only the layers above it are searched, topmost first.
  // `layers` must be current and contain that root, or the search would run through lower layers
  // too.
  for (auto layer = layers.rbegin(); layer != layers.rend() && &layer->data() != node; ++layer) {
    if (layer->data().look->modal) return &layer->data();
  }
  return nullptr;
}

}  // namespace

std::vector<Node> LayerRoots(const Node& canvas) {
  std::vector<Node> roots;
  ForEachShown(canvas.data(), [&](NodeData& node) {
    if (IsLayerRoot(node)) roots.push_back(node.handle());
  });
  SortBy(roots, [](const Node& root) { return std::pair(DrawnLayer(root.data()), root.data().shownAt); });
  return roots;
}

bool IsControl(const Node& node) {
  const NodeData& data = node.data();
  return data.pressable || data.pointer->down || data.kind == Kind::Toggle || data.kind == Kind::Slider ||
         data.kind == Kind::Dropdown || data.kind == Kind::Input;
}

std::optional<std::string> WhyOutOfReach(const Node& node) {
  if (!node.shown()) return "hidden";
  if (!node.data().interactable) return "disabled";
  if (NodeData* cover = CoverOf(&node.data(), LayerRoots(Canvas()))) {
    return Cat("covered by \"", cover->handle().Path(), "\"");
  }
  return std::nullopt;
}

std::vector<Node> ReachableControls(const Node& canvas) {
  // Listed once for the whole walk rather than again for each control.
  const auto layers = LayerRoots(canvas);
  std::vector<Node> controls;
  ForEachShown(canvas.data(), [&](NodeData& node) {
    if (IsControl(node.handle()) && node.interactable && !CoverOf(&node, layers)) controls.push_back(node.handle());
  });
  return controls;
}

void Tap(const Node& node) {
  // Copied first, so that the release goes to the handler that was set before the press, even if
  // the press handler changes them.
  const PointerHandlers pointer = *node.data().pointer;
  for (const auto& handler : {pointer.down, pointer.up}) {
    if (handler) RunGuarded("a pointer handler", [&] { handler(node.position()); });
  }
  if (node.data().kind == Kind::Toggle) node.toggle().Change(!node.toggle().isOn());
  if (node.data().pressable) node.button().Click();
}

}  // namespace biluo
