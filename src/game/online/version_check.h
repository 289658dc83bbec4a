// The version that the game shows, with the player's area; the check against the notice's is the main screen's.
#pragma once

#include <string>

namespace biluo {

// The player's area, merged as its lists are, followed by "区" and the version of this game.
std::string AreaAndVersion();

}  // namespace biluo
