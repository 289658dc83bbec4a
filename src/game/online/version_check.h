// The version that the game shows, with the player's area, and the notice that names the latest.
#pragma once

#include <string>

#include "engine/node.h"
#include "engine/sequence.h"

namespace biluo {

class VivazEvud;

// Waits for the notice, then fills the notice panel under `root` with it, and the channel's links.
Sequence ShowNotice(VivazEvud& host, Node root);

// The player's area, merged as its lists are, followed by "区" and the version of this game.
std::string AreaAndVersion();

}  // namespace biluo
