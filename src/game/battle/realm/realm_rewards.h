// What the immortal realm pays. Each of these also saves.
#pragma once

#include "game/battle/fight_log.h"
#include "game/battle/realm/realm_tables.h"

namespace biluo {

struct Player;

inline constexpr char kOneSweepADay[] = "每天只能扫荡一次\n3665版本开始，签到会自动扫荡";

// Each pays for a won fight against an opponent of that level, and closes its log.
void WinRealmStage(Player& player, const RealmLadder& ladder, int level, FightLog& log);
void WinDungeonFloor(Player& player, const RealmDungeon& dungeon, int level, FightLog& log);

// Pays again, once a day, for everything cleared.
void SweepRealm(Player& player);

}  // namespace biluo
