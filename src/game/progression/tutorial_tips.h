// What the village head says at certain levels.
#pragma once

namespace biluo {

struct Player;

// Shows the tip of the player's level, if there is one; a tip told once is remembered for the run.
void ShowTutorialTip(Player& player);

}  // namespace biluo
