// A partner fight: computed whole the moment it starts, its result applied and saved at once, then replayed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/partner/partner_tables.h"

namespace biluo {

struct PartnerBag;
struct PlayerCopy;

// Modes of a fight, as the record keeps them.
inline constexpr int kNormalMode = 5, kDungeonMode = 1, kBossMode = 2;
// A fight that lasts this many turns is lost: against the idle monster the partner cannot fall, and might never end.
inline constexpr int kMostTurns = 1000;

// The monsters that guard dungeon `dungeon` and that are boss `boss`, before their change.
constexpr int GuardOf(int dungeon) { return dungeon * 5 + 14; }
constexpr int BossOf(int boss) { return boss * 5 - 4'999'975; }
void ChangeToCopy(Monster2& monster);
void ChangeToBOSS(Monster2& monster);
// The sword art's name at a skill level, 1 to 20; the last beyond.
std::string SwordSkillName(int level);

// One recorded turn; `pContent` is "1" when the monster fell before it struck.
struct HitData {
  float pHit = 0, mHit = 0;
  std::string pContent = "1";
  std::string mContent;
};

struct FightRecord {
  std::vector<HitData> hits;
  bool won = false;
};

// Strikes in turn until one side falls, or the turns run out. The partner's and the monster's hp change.
FightRecord ComputeFight(PlayerCopy& partner, Monster2& monster, int mapType);

// The fight screen's loop state.
struct BattleState {
  int mapType = kNormalMode;
  int autoBattleState = 1;  // 1: the next fight follows by itself; 0: the view was left; 2: "Next" is entering
  int nextmap = 0;          // the monster after the one won last
};

// What the replay shows after the turns.
struct PartnerFightOutcome {
  std::string line;        // the win or loss
  std::string dropLine;    // "获得 Lv.…"
  std::string dismantled;  // shown at once, before the replay
  std::string message;     // a dungeon's or a boss's success, as a tip
};

// Pays and advances for a win, and falls back for a loss; the caller saves once the dismantling is logged.
PartnerFightOutcome ApplyResult(PartnerBag& bag, PlayerCopy& partner, BattleState& state, const Monster2& monster,
                                bool won);

// A dungeon guard's gems: floor(level / 10) level-one gems, split at random over the three kinds.
void GetCopyGem(PartnerBag& bag, PlayerCopy& partner, const Monster2& guard);
struct BossReward {
  int count = 0;
  std::string material, book;  // ids, each given `count` times
};
// A boss's items: a tenth of its level of "70101", and as many of one of the three books.
BossReward NewMethod(const Monster2& boss);
void GetBOSSProp(PartnerBag& bag, PlayerCopy& partner, const Monster2& boss);

// A once-a-day sweep of a dungeon or boss won before. Returns the tip to show; nothing is paid on a repeat. The
// caller saves after the tip.
std::string SweepCopy(PartnerBag& bag, PlayerCopy& partner, const PartnerTables& tables, int dungeon);
std::string SweepBOSS(PartnerBag& bag, PlayerCopy& partner, const PartnerTables& tables, int boss);
// The changed guard of a dungeon, or boss of a boss id.
std::optional<Monster2> GuardMonster(const PartnerTables& tables, int dungeon);
std::optional<Monster2> BossMonster(const PartnerTables& tables, int boss);

}  // namespace biluo
