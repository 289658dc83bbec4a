// The version that the game shows, with the player's area, and its check against the notice's.
#pragma once

#include <string>

#include "engine/node.h"
#include "engine/sequence.h"

namespace biluo {

class VivazEvud;

// Compares this game's version with the notice's: a current game starts, an old one is told where to update and
// saves nothing. `sign` first signs in for the day.
void CheckAppVersion(VivazEvud& host, bool sign);
// Waits for the notice, then fills the notice panel under `root` with it, and the channel's links.
Sequence ShowNotice(VivazEvud& host, Node root);

// The player's area, merged as its lists are, followed by "区" and the version of this game.
std::string AreaAndVersion();

}  // namespace biluo
