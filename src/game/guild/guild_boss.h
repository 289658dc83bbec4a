// The guild boss, "修仙帮长老": one pool of hit points for the whole guild, opened by a master for five days,
// attacked by each member once a day, and claimed by rank once it dies. These are its rules on a document in memory;
// the guild window and its fight panel read, change and write the document around them.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "engine/date_time.h"
#include "game/bosses/fight_log.h"
#include "game/core/records/gang.h"
#include "game/core/refusal.h"

namespace biluo {

struct Player;

inline constexpr int kLowestBossLevel = kLowestGuildBossLevel, kHighestBossLevel = kHighestGuildBossLevel;
inline constexpr int kBossDays = kGuildBossOpenDays;

struct GuildBoss {
  std::string nickName;
  int level = 1;
  float maxHp = 0;
  float hp = 0;
};

// The boss of level `level` with `share` of its hit points left.
float GuildBossMaxHp(int level);
GuildBoss GuildBossOf(int level, float share, bool festival);

// The introduction shown on the boss view: the boss's skills, its level and its share left, and with `drain` how much
// it has drained.
std::string BossIntroduction(const Gang& gang, const std::string& bossSkills, bool drain);
// What the boss's level takes off the shop's prices and adds to its quotas.
std::string ShopBonusTip(int bossLevel);

// A level typed by a master; none with the refusal when it is out of range.
std::variant<Refusal, int> ChosenBossLevel(const std::string& typed);
std::string OpeningQuestion(int level);
// Opens the boss on `gang` unless its last one still lives or its five days are not over.
std::optional<Refusal> OpenGuildBoss(Gang& gang, int level, const std::string& openerId, DateTime now);

// Whether the member's latest attack lies on `now`'s calendar day.
bool AttackedToday(const GangGroup& member, DateTime now);
// Whether the guild rests from the boss: fewer than five whole days since its rest date.
bool GuildRests(const Gang& gang, DateTime now);

struct GuildFightResult {
  GuildBoss boss;  // as the fight began
  FightLog log;    // line 0 meets the boss; a kill leaves only the closing line after it
  bool killed = false;
  bool punished = false;  // the deadline had passed: the boss died of the divine punishment
  float drained = 0;      // added to the guild's drain
};

inline constexpr char kBossBeatenAlready[] =
    "你来晚了\nBOSS已经被击败\n出现这种情况的原因如下\n网络延迟，其他玩家也正在参与\n长时间没有刷新页面";
inline constexpr char kNotListedForBoss[] = "帮派数据错误，请退出帮派重新加入2";

// The end of an attack on `gang`: the divine punishment once the deadline has passed, the share left after every
// member's damage in the cycle, and on a kill its records and snapshot.
struct AttackEnd {
  bool killed = false;
  bool punished = false;
  float punishment = 0;  // hit points that the punishment took
};
AttackEnd BookAttackEnd(Gang& gang, const std::string& playerId, DateTime now, bool bossFell);

// An attack fought on the copy read before it, made again on the fresh server copy: refused when that boss is dead
// or another has been opened since, or the player is no longer listed.
std::optional<Refusal> CheckAttackOn(const Gang& fresh, const Gang& fought, const std::string& playerId);
// The fighter's entry takes the fight (AddFight), the drain what it drained; the share and a kill are booked again
// from every member's damage.
void ApplyAttack(Gang& fresh, const GangGroup& before, const GangGroup& after, const GuildFightResult& fight,
                 DateTime now);

// The attack of the member at `entry` in `gang`, at `now`, computed whole: up to 30 rounds, the player first. It
// changes the player's hit points and counters, the entry, and the guild's drain, share and, on a kill, its records
// and snapshot.
GuildFightResult FightGuildBoss(Player& player, Gang& gang, int entry, DateTime now, bool festival);

struct BossRanking {
  std::string text;
  int rank = 0;  // of the own entry, from 1; 0 when absent
};

// Members by damage in the cycle, highest first; equal damage keeps the document's order.
std::vector<GangGroup> ByCycleDamage(std::vector<GangGroup> members);
// The ranking text of the first `count` of `ordered`; a master also sees the damage per 30 rounds.
BossRanking RankText(const std::string& ownId, const std::vector<GangGroup>& ordered, int count, bool master);

struct GuildClaim {
  std::string ranking;  // the first ten
  std::string message;  // the kill, the rank and what it paid
  int contribution = 0;
  float experience = 0;
};

// The reward of the latest kill, by the claimant's rank in the snapshot (or in `current` before any kill): pays the
// player, resets the shop's quotas and credits the claimant's entry in `current`, which the caller then writes.
std::variant<Refusal, GuildClaim> ClaimGuildBoss(Player& player, Gang& current, bool master);

}  // namespace biluo
