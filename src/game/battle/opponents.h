// Who waits in a stage.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/records/monster.h"

namespace biluo {

using Waves = std::vector<std::shared_ptr<Monster>>;

// The monster of every wave, in order. `startfloor` is the player's first wave stage.
std::vector<std::string> OpponentIds(const Map& stage, int startfloor);
// New monsters for those waves; an ordinary stage draws one of them. An id that the table lacks throws.
Waves GetMonsters(const Map& stage, int startfloor);

// Now and then strengthens one value of an ordinary monster. True when it was made a lord, strong in all five.
bool RollLord(Monster& monster, float playerLevel);

}  // namespace biluo
