// What a gained level brings beyond the number: its rewards, tips and save, which progression/ installs. Experience
// is counted here in core, below the features that reward it.
#pragma once

namespace biluo {

struct Player;

using LevelUpHandler = void (*)(Player& player);

// Installs the handler; the last one installed runs.
void SetLevelUpHandler(LevelUpHandler handler);
// Runs the handler after a level was counted; without one, the level is only counted.
void OnLevelGained(Player& player);

}  // namespace biluo
