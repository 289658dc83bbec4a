// The rule of a fight in the immortal realm: every blow lands, and only the names of the monster's attacks are drawn.
#pragma once

#include "game/battle/fight.h"

namespace biluo {

struct RealmRules {
  bool finalHit;       // the player's final-damage factor counts
  int attackNameDraw;  // one in so many for each of the monster's named attacks
};
inline constexpr RealmRules kStageRules = {true, 20}, kDungeonRules = {false, 30};

// Weakens the monster by the player's body tempering, then fights to the end. It changes the player's `hp`.
FightResult RealmFight(BasePlayer& player, Monster& monster, RealmRules rules);

}  // namespace biluo
