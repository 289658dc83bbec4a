// A fight against a dream floor: every blow lands, by two fixed formulas, for at most the player's dream rounds.
#pragma once

#include "game/battle/fight_log.h"
#include "game/core/records/monster.h"

namespace biluo {

struct Player;

struct DreamFightResult {
  FightLog log;
  bool won = false;
};
// Computes the whole fight; a win moves the realm's floors and pays at once. Saves.
DreamFightResult FightDreamFloor(Player& player, const Monster& monster);

}  // namespace biluo
