// The city boss of the outer city, which the players of every area share: its document, the daily fight, the ranking
// by damage and the demon coins that a fight pays. Its units are the document's own: damage is kept in units of
// 1e16, and the boss's hit points are its `maxHp` in units of 1e18, less the damage times 1e8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/date_time.h"
#include "game/bosses/fight_log.h"
#include "game/core/refusal.h"
#include "protocol/documents.h"

namespace biluo {

struct BasePlayer;

inline constexpr float kCityBossLevel = 255;
inline constexpr float kCityBossWriterLevel = 250;
inline constexpr int kCityBossSignIns = 14;
inline constexpr char kCityBossMaintenance[] = "活动正在维护中，请关注群内公告";

// Whether the player may fight the boss: level 255 and fourteen days of sign-ins.
bool MayFightCityBoss(const BasePlayer& player);

// Weeks from Monday 2020-08-10; they change each Monday at midnight.
int WeekNumber(DateTime now);

struct CityBossMonster {
  std::string nickName = "城主";
  std::string introduce;
  float level = 0;
  float maxHp = 0;
  float hp = 0;
};
// The boss of selector `lv` from the text "CityBOSSTEXT": its entry `lv` modulo their number, level 1000 an entry.
CityBossMonster CityBossOf(const CityWolrdBoss& boss, int lv);

// What stops a fight on the document just read: a kill this week, or a dead boss before Sunday.
std::optional<Refusal> CityFightRefusal(const CityWolrdBoss& boss, DateTime now);
// The player's entry, made when missing; none when the player fought today already.
std::optional<int> EnterCityFight(CityWolrdBoss& boss, const BasePlayer& player, int roleId, int loginArea, int day);

struct CityResult {
  bool won = false;
  int64_t hit = 0;  // booked to the entry, in the document's units
  CityBossMonster boss;
  FightLog log;
};
// The fight's mark on the document: the entry's damage added and its day noted, the share left after every
// fighter's damage, and a kill. The fight books it on the copy it read; a write books it again on the fresh copy.
void BookCityFight(CityWolrdBoss& boss, int entry, int64_t hit, bool won, DateTime now);
// The whole fight of the entry's player: at most 30 rounds, the player striking for his combat power.
CityResult FightCityBoss(BasePlayer& player, CityWolrdBoss& boss, int entry, DateTime now);

// The ranking of every area by damage, with at most `lines` lines; "NULL" with fewer than two fighters. A test build
// ranks the entries of area 0, which are its own, and every other build all the rest.
std::string CityRanking(const CityWolrdBoss& boss, int viewerId, int lines, bool testBuild);
// The ranking view's count of lines: the fighters with damage, at most 100.
int CityRankingLines(const CityWolrdBoss& boss);

// The demon coins of a fight before the member tier's multiplier, from the uncapped combat power.
float DemonCoinsOfFight(float uncappedPower);

}  // namespace biluo
