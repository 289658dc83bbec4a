// What the player can get at: the order of the layers, and what modal nodes cover. The window and the headless tools
// both go by this.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"

namespace biluo {

// The canvas, then each shown node that has a layer of its own, from the bottom up.
std::vector<Node> LayerRoots(const Node& canvas);

// A button, toggle, slider, dropdown or input field, or a node that listens to the pointer.
bool IsControl(const Node& node);

// "hidden", "disabled" or "covered by …"; nothing when the player can operate the node.
std::optional<std::string> WhyOutOfReach(const Node& node);

// Every control that the player can operate now, in tree order.
std::vector<Node> ReachableControls(const Node& canvas);

// A press and a release on the node, as by the player.
void Tap(const Node& node);

}  // namespace biluo
