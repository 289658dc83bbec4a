// The documents of the shared accounts, as the game writes them and the backend reads them to judge a write. The
// bounds beside them are pure functions of a document, so that both sides hold one definition of a damaged document.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/record.h"
#include "protocol/accounts.h"

namespace biluo {

// ---- The guild, account "GangAccount2": one document for an area group, which every member's game reads and
// writes back whole. Fields that no rule of the game uses are carried, so that a write gives back what the read found.

// The levels of the guild's buildings. A new guild has every building at level 1.
struct GangBuild {
  RECORD(GangBuild);
  // Element levels, carried and not used.
  FIELD(int, goldAttack);
  FIELD(int, goldDefence);
  FIELD(int, goldReduce);
  FIELD(int, woodAttack);
  FIELD(int, woodDefence);
  FIELD(int, woodReduce);
  FIELD(int, waterAttack);
  FIELD(int, waterDefence);
  FIELD(int, waterReduce);
  FIELD(int, fireAttack);
  FIELD(int, fireDefence);
  FIELD(int, fireReduce);
  FIELD(int, earthAttack);
  FIELD(int, earthDefence);
  FIELD(int, earthReduce);
  FIELD(int, Level, 1);  // the guild itself: the member limit, and the cap of every other building
  FIELD(int, Gold, 1);   // the treasury's cap
  FIELD(int, Shop, 1);
  FIELD(int, Attack, 1);
  FIELD(int, Defence, 1);
  FIELD(int, HP, 1);
  FIELD(int, Money, 1);
  FIELD(int, Hitrate, 1);
  FIELD(int, Dodge, 1);
  FIELD(int, Crit, 1);
  FIELD(int, EXP, 1);
  FIELD(int, Reduce, 1);
  FIELD(int, CritValue, 1);
  FIELD(int, FinalValue, 1);
  FIELD(int, NoDie, 1);      // the undying skill's chance
  FIELD(int, GreenFire, 1);  // the green-flame revival's chance
  FIELD(int, BattleCry, 1);  // energy saved in the 襄阳 activity
};

// One member; the world boss lists its fighters in the same form.
struct GangGroup {
  RECORD(GangGroup);
  FIELD(std::string, server);  // the area when the entry was made
  FIELD(std::string, nickname);
  FIELD(std::string, id);  // the role id, the key of the entry
  FIELD(float, level, 1);
  FIELD(int, contribution);
  FIELD(int, allCon);  // lifetime contribution; from 1000001 it makes a master when the notice names none
  FIELD(std::string, art, "天山");
  FIELD(int, idt, 1);  // standing: 1 a member, 6 promoted, 9 given the guild
  FIELD(int, kill);    // boss-fight turns since the last 天罚
  FIELD(int, k2);      // since the last sword art
  FIELD(int, k3);      // since the last 独孤九剑
  FIELD(std::string, joinTime);
  FIELD(int, nc);  // day of the month of the last donation
  FIELD(int, allCount);
  FIELD(int, cycleCount);
  FIELD(int, dayCount);
  FIELD(float, allHit);
  FIELD(float, cycleHit);  // damage to the boss since it was opened
  FIELD(float, dayHit);
  FIELD(std::string, aAttack, "2019-05-23");  // the last boss attack
};

struct Gang {
  RECORD(Gang);
  FIELD(std::string, gangNickname);
  FIELD(std::vector<std::string>, Master);  // coloured nickname, "_" and id; rebuilt at every read
  FIELD(double, gangGoldCurrent);           // the treasury
  FIELD(double, gangGoldMax);               // recomputed after every read and write
  FIELD(std::string, gangIcon);             // a picture under icon/Gang/
  FIELD(std::string, gangNotice, "帮主很懒");
  FIELD(GangBuild, gangBuild);
  FIELD(std::string, ncd, "2020-10-24");  // the boss rests for five days from this date
  FIELD(int, gangJoinLimit, 130);
  FIELD(std::string, gangId);                     // ten characters, copied into the member's record
  FIELD(int, gangMaxNumber);                      // recomputed after every read and write
  FIELD(std::vector<GangGroup>, gangNumberList);  // in joining order
  FIELD(std::string, gangCreatTime);
  FIELD(bool, demotion, true);             // false once dissolved
  FIELD(int, copyLV, 1);                   // the boss's level
  FIELD(float, mIndex, 1);                 // the boss's remaining share of its hit points
  FIELD(float, oldhp);                     // the boss's life drain, in percent
  FIELD(std::string, next, "2019-05-23");  // the end of the boss's opening
  FIELD(std::vector<std::string>, numberOfWIN);
  FIELD(std::string, old);  // the packed guild as it stood at the last kill; empty before the first
  FIELD(std::string, url);
  FIELD(std::vector<std::string>, loger);
  FIELD(std::string, lw);
  FIELD(std::vector<std::string>, openBoss);
};

// ---- The dusk boss, account "OVERLOAD2", shared by all players of an edition.

// Fields that the game carries without reading are kept, so that a write gives back what the read found. The
// operators set `sw`, `maxhp`, `resetcd` and `limitAttack` on the account.
struct WorldBoss {
  RECORD(WorldBoss);
  FIELD(std::vector<std::string>, master);
  FIELD(std::string, gangNotice, "帮主很懒，什么都没有留下");
  FIELD(int, gangJoinLimit, 160);
  FIELD(std::string, gangId);
  FIELD(std::vector<GangGroup>, gangNumberList);  // the fighters of the current cycle
  FIELD(std::string, gangCreatTime);
  FIELD(int, copyLV);       // the generation: picks the boss's name, and rises at every opening
  FIELD(float, mIndex, 1);  // the boss's remaining share of its hit points; 0 or less is dead
  FIELD(std::string, next, "2019-05-23");
  FIELD(std::vector<std::string>, numberOfWIN);  // one entry a closed cycle or kill: "count_generation"
  FIELD(int, resetcd, 21600);                    // seconds between a player's attacks
  FIELD(int, limitAttack, 60);                   // a player's rounds in a cycle
  FIELD(int, maxhp, 70);                         // the base of the boss's hit points
  FIELD(bool, sw, true);                         // the maintenance switch
  FIELD(bool, sw2);
  FIELD(bool, output, true);  // the boss is out
  FIELD(bool, open, true);
  FIELD(int, reset);                       // 0 open, 1 closed, 2 killed in this cycle
  FIELD(std::string, lw);                  // the kills: "id-MmD-" each
  FIELD(std::vector<std::string>, timer);  // the dates of kills, "yyyy/M/d"
};

// ---- The city boss, account "84062731X1City2", shared by every area. Damage is kept in units of 1e16, and the
// boss's hit points are its `maxHp` in units of 1e18, less the damage times 1e8.

struct CityGroup {
  RECORD(CityGroup);
  FIELD(int, server, 1);
  FIELD(std::string, nick, "碧.无名");
  FIELD(int, id, 250);  // the role id, the key of the entry
  FIELD(int, lv, 255);
  FIELD(std::string, art, "天山");
  FIELD(std::string, aAttack);  // the day numbers fought on, each followed by "-"
  FIELD(int64_t, hit);          // the damage, in units of 1e16
  FIELD(int64_t, cNum);         // the same additions, never read
  FIELD(int64_t, cANum);
};

// The operators set `lv`, `maxHp`, `error` and `winNum`, and reset the sums, `cHp` and `timer`.
struct CityWolrdBoss {
  RECORD(CityWolrdBoss);
  FIELD(std::vector<CityGroup>, numberlist);
  FIELD(int, lv);        // picks the boss of the ranking's header; the writer sends nothing while it is 0 or less
  FIELD(float, cHp, 1);  // the remaining share of the hit points; 2 after a kill
  FIELD(std::vector<std::string>, winNum);
  FIELD(int, maxHp, 5000);         // in units of 1e18
  FIELD(bool, error);              // the maintenance switch
  FIELD(std::vector<int>, timer);  // the week numbers of kills
};

// ---- The deify list, account "DeifyRank": the strongest characters of every area and edition.

struct DeifyGroup {
  RECORD(DeifyGroup);
  FIELD(int, server, 1);  // the area; 0 for an entry of a test build
  FIELD(std::string, nick, "新手村的村长鸭");
  FIELD(int, id, 250);  // the role id, the key of the entry
  FIELD(float, lv, 255);
  FIELD(float, ce, 1e19f);
  FIELD(bool, ios);  // first written by the iOS edition
};

struct DeifyBase {
  RECORD(DeifyBase);
  FIELD(std::vector<DeifyGroup>, numberlist);  // in the order of their first upload; never trimmed
};

// ---- The team boss, account "47203958X260813": every captain's room.

struct Captain {
  RECORD(Captain);
  FIELD(std::string, id, "10000");  // the captain's player id: the room's key
  FIELD(std::string, masterNick);
  FIELD(float, ce);  // written only
  FIELD(int, area);  // login area
};

// One fight in a room.
struct PlayerHit {
  RECORD(PlayerHit);
  FIELD(std::string, id, "0");  // the member's role id: one fight each
  FIELD(std::string, di, "0");  // the member's player id; written only
  FIELD(float, hit);
  FIELD(std::string, nick);
};

// One room.
struct BOSSItem {
  RECORD(BOSSItem);
  FIELD(std::string, nickname);  // the difficulty's label, with its colour: the boss's name
  FIELD(float, mIndex, 1);       // the boss's share left; cleared at 0 or below
  FIELD(int, id, 1);             // the difficulty, 0 to 9
  FIELD(std::string, title);     // "<captain>的队伍"
  FIELD(int, maxPeople, 300);
  FIELD(int, minPeople, 300);  // the fights a room needs for its rewards
  FIELD(std::string, kill);    // "<player id>+<power>" of the member whose own attack felled the boss
  FIELD(std::vector<PlayerHit>, lsp);
  FIELD(Captain, captain);
  FIELD(bool, error);              // the operators' switch: no fight in this room
  FIELD(std::string, cTime, "1");  // created, "yyyy-MM-dd HH:mm"; "1" for never
};

struct TeamBoss {
  RECORD(TeamBoss);
  FIELD(std::vector<BOSSItem>, boss);
};

// ---- The team-dungeon lobby, account "TEAMCOPY".

struct TeamPerson {
  RECORD(TeamPerson);
  FIELD(std::string, teamID);
  FIELD(int, lv);          // member tier
  FIELD(std::string, id);  // role id
  FIELD(std::string, nick);
  FIELD(int, level);
  FIELD(float, ce);  // combat power without its cap
  FIELD(int, area);  // login area
};

struct TeamCopy {
  RECORD(TeamCopy);
  FIELD(std::string, id);
  FIELD(std::vector<TeamPerson>, numberList);  // the leader first
  FIELD(int, level);
  FIELD(float, teamCE);
  FIELD(std::string, leader);  // the leader's role id
  FIELD(std::string, leaderNick);
};

struct TeamALL {
  RECORD(TeamALL);
  FIELD(int, copyIndex);   // teams ever created; the last id taken from the id list
  FIELD(bool, error);      // the operators' switch: nothing changes while it is on
  FIELD(bool, Eexit);      // disbanding is closed
  FIELD(bool, Etransfer);  // unused, carried through
  FIELD(std::vector<TeamCopy>, teamList);
};

// ---- The guild free-for-all, account "SanGUO".

struct SanGuoPerson {
  RECORD(SanGuoPerson);
  FIELD(std::string, id);  // role id
  FIELD(int, level);
  FIELD(int, area);
  FIELD(float, ce);
  FIELD(std::string, nick);
  FIELD(int, score);         // 2 for each fight won, 1 for each lost
  FIELD(std::string, gang);  // the faction's name
};

struct SanGuo {
  RECORD(SanGuo);
  FIELD(std::vector<SanGuoPerson>, numberlist);
  FIELD(std::string, sortType, "rand");  // the fighting order, set by the operators
};

struct ZhaTianBang {
  RECORD(ZhaTianBang);
  FIELD(std::vector<SanGuoPerson>, first);  // the latest battle's winner, in fighting order
  FIELD(std::vector<SanGuoPerson>, second);
  FIELD(std::vector<SanGuoPerson>, third);  // out first
  FIELD(SanGuo, zha);
  FIELD(SanGuo, yun);
  FIELD(SanGuo, tang);
  FIELD(bool, error);                         // the operators' switch
  FIELD(int, num, -1);                        // battles held, less one
  FIELD(std::vector<std::string>, FirstStr);  // each battle's winner, oldest first
  FIELD(std::vector<std::string>, SecondStr);
  FIELD(std::vector<std::string>, ThirdStr);
  FIELD(bool, alreadyReset);  // this week's result is written; a sign-up clears it
  FIELD(int, round);          // the newest battle's last fight, plus one
  FIELD(std::string, pk);     // the newest battle's log
};

// ---- The maintenance switch and the patrons' broadcast, account "SuoNa", for all players of all editions.

struct SuoNaType {
  RECORD(SuoNaType);
  FIELD(std::string, prefix, "冠名大佬");  // between an entry's tag and the name
  FIELD(std::string, suffix, "已上线");    // after the name
  FIELD(bool, error);                      // the maintenance switch, set by the operator
  // When the current broadcast ends: year, month, day, hour, minute and second without leading zeros, with '-'.
  FIELD(std::string, effectiveTime, "2022-9-3-18-19-39");
  FIELD(std::vector<std::string>, numberlist);  // the operator's patrons: "tag-name-role id"
  FIELD(std::string, radioID);                  // the role id of the patron whose broadcast is current
};

// ---- Bounds. A shared document whose indexes, counts or levels are ones that no game writes is damaged, however
// well it parses: any holder of an account's password may write one.

// Above any level or count that a game writes into a document, and far enough below the largest int that the sums
// made of one cannot overflow.
inline constexpr int kHighestDocumentLevel = 1'000'000;

// Above any sum of damage in a document's units, and far enough below the largest int64 that a fight's blows, each
// within an int, cannot overflow it.
inline constexpr int64_t kHighestDocumentSum = std::numeric_limits<int64_t>::max() / 2;

// The team boss's difficulties, 0 to 9: a room's `id`.
inline constexpr int kTeamBossDifficultyCount = 10;

// Above the combat power of any character that a document lists and the damage of any fighter, and far enough below
// the largest float that the sum of a whole list of them stays finite.
inline constexpr double kHighestDocumentPower = 1e34;

// The guild boss's levels, and the days of its opening.
inline constexpr int kLowestGuildBossLevel = 1, kHighestGuildBossLevel = 5999;
inline constexpr int kGuildBossOpenDays = 5;
// The guild boss's hit points at a level.
float GuildBossHitPoints(int level);

// The dusk boss's hit points: the operator's base, and more for every closed cycle.
inline constexpr float kDuskHitPointsUnit = 1e12f * 1e8f;
inline constexpr int kDuskHitPointsPerClosedCycle = 25;
float DuskHitPoints(const WorldBoss& boss);

// The city boss's hit points are its `maxHp` in these units, less its fighters' sums times kCityDamageToHitPoints;
// a fight fells it with damage, of which a sum holds a unit of kCityDamageUnit.
inline constexpr float kCityHitPointsUnit = 1e18f;
inline constexpr float kCityDamageToHitPoints = 1e8f;
inline constexpr float kCityDamageUnit = 1e16f;

// The team boss's hit points, by difficulty.
inline constexpr std::array<float, 10> kTeamBossHitPoints = {1e16f,    1.1e17f,  3.2e17f,  8.3e17f,  1.24e18f,
                                                             2.05e18f, 3.36e18f, 5.37e18f, 8.68e18f, 1.399e19f};

// Whether a value lies in [low, high]; a NaN lies nowhere.
template <class Number>
constexpr bool Between(Number value, Number low, Number high) {
  return value >= low && value <= high;
}

// Whether the counts that a fight adds to, in a guild member's or a dusk fighter's entry, are ones it reaches.
bool Sound(const GangGroup& member);
// Whether the guild's building levels, its boss's level and each member's counts are ones the game reaches.
bool Sound(const Gang& gang);
// Whether the boss's level, the base of its hit points and each fighter's counts are ones that its cycle reaches.
bool Sound(const WorldBoss& boss);
// Whether the level that the ranking names is one that the operator could set, and each fighter's sums of damage
// ones that fights add up to.
bool Sound(const CityWolrdBoss& boss);
// Whether every room is of a difficulty of the table.
bool Sound(const TeamBoss& document);
// Whether the count of battles held (-1 before the first), the rounds of the last and the scores that the next one
// adds to are ones a battle writes.
bool Sound(const ZhaTianBang& document);

// Whether the account holds a document that players share and write: not the notice, which is the operator's.
constexpr bool HoldsSharedDocument(AccountType type) {
  switch (type) {
    case AccountType::Guild:
    case AccountType::WorldBoss:
    case AccountType::CityBoss:
    case AccountType::TeamBoss:
    case AccountType::DeifyRank:
    case AccountType::Broadcast:
    case AccountType::TeamDungeon:
    case AccountType::GuildMelee:
      return true;
    default:
      return false;
  }
}

// Calls `visit` with std::type_identity of the record that the account's document is, for an account that holds one.
template <class Visit>
decltype(auto) VisitDocumentType(AccountType type, Visit&& visit) {
  switch (type) {
    case AccountType::WorldBoss:
      return visit(std::type_identity<WorldBoss>{});
    case AccountType::CityBoss:
      return visit(std::type_identity<CityWolrdBoss>{});
    case AccountType::TeamBoss:
      return visit(std::type_identity<TeamBoss>{});
    case AccountType::DeifyRank:
      return visit(std::type_identity<DeifyBase>{});
    case AccountType::Broadcast:
      return visit(std::type_identity<SuoNaType>{});
    case AccountType::TeamDungeon:
      return visit(std::type_identity<TeamALL>{});
    case AccountType::GuildMelee:
      return visit(std::type_identity<ZhaTianBang>{});
    default:
      return visit(std::type_identity<Gang>{});  // the guild, which HoldsSharedDocument leaves as the only other
  }
}

}  // namespace biluo
