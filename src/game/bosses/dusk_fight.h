// The fight against "黄昏": the shared bosses' fight of bosses/boss_fight.h with the dusk's figures, computed whole
// when the attack starts. It writes the fighter's damage and counters into the entry and the boss's share into the
// document, and fills the log that the fight view replays.
#pragma once

#include <string>

#include "game/bosses/boss_fight.h"
#include "game/bosses/fight_log.h"
#include "game/bosses/world_boss.h"

namespace biluo {

struct BasePlayer;

struct DuskBoss {
  std::string nickName = "黄昏";
  std::string introduce;
  float level = 1000;
  float maxHp = 0;
  float hp = 0;
};

// The boss of a generation, from the text "BOSSTEXT"; every generation has the level and hit points that the closed
// cycles give.
DuskBoss DuskBossOf(const WorldBoss& boss, int generation);

float DuskMaxHp(const WorldBoss& boss);

// The end of an attack on `document`: the share left after every fighter's damage in the cycle, and a kill, which
// closes the cycle. The fight books it on the copy it read; a write books it again on the fresh copy.
void BookDuskEnd(WorldBoss& document, const std::string& playerId, DateTime now, bool won);
inline constexpr char kKillDayPattern[] = "yyyy/M/d";  // of `timer`

struct DuskResult {
  BossFightEnd end = BossFightEnd::Lost;
  DuskBoss boss;
  FightLog log;
};

// The attack of the fighter at `entry` in `document`, started at `now`. Changes the player's counters and hit points,
// the entry, and the document's share and kill; computes everything before returning.
DuskResult FightDusk(BasePlayer& player, WorldBoss& document, int entry, DateTime now);

// "Lv.1 名字[天山]", as the fight view names the player.
std::string FighterTitle(const BasePlayer& player);

}  // namespace biluo
