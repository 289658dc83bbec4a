// The dusk boss "黄昏", which all players of an edition share: its document, the week that opens and closes its
// cycles, the gates of an attack, the ranking of an area group and the reward of a closed cycle. The fight itself is
// in bosses/dusk_fight.h, the panel in dusk_boss_panel.cpp.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/date_time.h"
#include "game/core/refusal.h"
#include "protocol/documents.h"

namespace biluo {

struct BasePlayer;
struct Player;

inline constexpr float kDuskLevel = 150;
inline constexpr float kDuskPower = 1'500'000;
inline constexpr int kDuskSignIns = 3;
// The writer sends no document whose generation is this or less: a fresh or damaged one.
inline constexpr int kLowestWrittenGeneration = 9;

inline constexpr char kDuskMaintenance[] = "活动正在维护中，请关注群内公告";

// Whether the player may attack at all: level 150, power 1.5e6 and three days of sign-ins. Says nothing.
bool StrongEnoughForDusk(const BasePlayer& player);

// The entry that a fighter's first attack in a cycle appends.
GangGroup NewFighter(const BasePlayer& player, int loginArea);
// The first entry of that id.
GangGroup* FindFighter(WorldBoss& boss, const std::string& id);

// Appends the closing entry; the boss is whole again and goes in.
void CloseCycle(WorldBoss& boss);
// Applies the server's weekday to the copy: true when it closed a cycle, which is written at once.
bool ApplyWeeklySchedule(WorldBoss& boss, Weekday today);

// What stops an attack on the document just read, the schedule applied; none lets it go on.
std::optional<Refusal> DocumentRefusal(const WorldBoss& boss, const BasePlayer& player, DateTime now);

// Enters the player in the cycle and returns the index of the entry. An untouched boss starts a new list, unless
// someone has fought it already: in single precision a small total leaves the share at exactly 1.
int EnterFight(WorldBoss& boss, const BasePlayer& player, int loginArea);
// The cooldown or the cycle's limit, as the message to show; none lets the fight start.
std::optional<Refusal> AttackLimit(const WorldBoss& boss, const GangGroup& fighter, DateTime now);

// The viewer's area group, ranked by damage a round.
struct DuskRanking {
  std::string text;
  int rank = 0;  // 0 when the viewer is not ranked
};
// At most `lines` lines; the viewer is found by id. An area outside every group is ranked alone.
DuskRanking RankDusk(const WorldBoss& boss, const GangGroup& viewer, int lines, int viewerArea);
// The ranking view's own count of lines: the entries that ever fought, at most 100.
int RankingLines(const WorldBoss& boss);

struct DuskTier {
  int gift;        // the level of "N级黄昏礼包"
  int rankFactor;  // of the gold
};
DuskTier DuskTierOf(int rank);
int DuskLevelFactor(float level);

// The reward of the latest closed cycle: what the tip says, or why there is none.
struct DuskClaim {
  std::string ranking, message;
};
// Checks everything, then grants the packs, experience, gold and the day's extras. The schedule is applied before.
std::variant<Refusal, DuskClaim> ClaimDuskReward(Player& player, const WorldBoss& boss, DateTime now, int loginArea);

// Days from Monday 2020-08-10 to `now`.
int DayNumber(DateTime now);

}  // namespace biluo
