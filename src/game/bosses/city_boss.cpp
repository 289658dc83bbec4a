/*
 * Runs the fight against a boss that many players wear down, and keeps its document.
 * EnterCityFight gives the fighter's index, FightCityBoss plays the rounds against the boss that
 * CityBossOf builds, and BookCityFight stores the hit and recomputes cHp, the share of hit points
 * left, from which the next fight starts. The fight does not ask MayFightCityBoss or
 * CityFightRefusal itself, so callers have to. Hits are stored in units of kDamageUnit and turned
 * into hit points with kDamageToHitPoints.
 */
#include "game/bosses/city_boss.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/containers.h"
#include "engine/numbers.h"
#include "engine/random.h"
#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/bosses/sect_tag.h"
#include "game/core/number_format.h"
#include "game/core/records/base_player.h"
#include "game/core/table.h"
#include "game/world/document_checks.h"

namespace biluo {
namespace {

constexpr int kLastRound = 30;
constexpr float kHitPointsUnit = kCityHitPointsUnit;
constexpr float kDamageUnit = kCityDamageUnit;
constexpr float kDamageToHitPoints = kCityDamageToHitPoints;  // as the document subtracts its sums
constexpr float kLevelPerEntry = 1000, kHighestLevel = 9999;
constexpr int kMostRankingLines = 100;
constexpr float kCoinsShare = 0.25f;

float SumOfHits(const CityWolrdBoss& boss) {
  float sum = 0;
  for (const CityGroup& fighter : boss.numberlist) sum += static_cast<float>(fighter.hit);
  return sum;
}

}  // namespace

bool MayFightCityBoss(const BasePlayer& player) {
  return player.level >= kCityBossLevel && player.GetSignt() >= kCityBossSignIns;
}

// Weeks run from Monday to Sunday, as the starting day is a Monday: 13 days on is still week 1,
// and 14 days begin week 2.
int WeekNumber(DateTime now) { return (now - DateTime(2020, 8, 10)).WholeDays() / 7; }

CityBossMonster CityBossOf(const CityWolrdBoss& boss, int lv) {
  CityBossMonster built;
  built.maxHp = static_cast<float>(boss.maxHp) * kHitPointsUnit;
  built.hp = built.maxHp * boss.cHp;
  const std::vector<TableRow> rows = Table("CityBOSSTEXT", {.rowSeparator = '+'}).Rows();
  if (rows.empty()) return built;
  const int count = static_cast<int>(rows.size());
  // Wraps round the table in both directions, since % keeps the sign of lv: with 10 rows, 23 gives
  // 3 and -1 gives 9.
  const int entry = ((lv % count) + count) % count;
  built.nickName = rows[entry].Text(0);
  built.introduce = rows[entry].size() > 1 ? rows[entry].Text(1) : "";
  built.level = std::min(static_cast<float>(entry) * kLevelPerEntry, kHighestLevel);
  return built;
}

// A finishing blow enters the week in timer and bars the rest of that week. The sums alone can
// also bring cHp to 0 or below, which bars fights until Sunday; the boss then starts with no hit
// points and falls to the first blow.
std::optional<Refusal> CityFightRefusal(const CityWolrdBoss& boss, DateTime now) {
  if (Has(boss.timer, WeekNumber(now))) return Refusal{.text = "世界BOSS已经被击败\n请明日再来！！！"};
  if (boss.cHp <= 0 && now.DayOfWeek() != Weekday::Sunday) return Refusal{.text = "世界BOSS已经被击败\n请明日再来"};
  return std::nullopt;
}

// Adds the fighter on a first visit; a known fighter's stored name and level are not refreshed.
// The day has to be the same count that BookCityFight appends to aAttack, or the once-a-day check
// cannot match.
std::optional<int> EnterCityFight(CityWolrdBoss& boss, const BasePlayer& player, int roleId, int loginArea, int day) {
  const std::string today = Cat(day);
  for (int index = 0; index < static_cast<int>(boss.numberlist.size()); ++index) {
    if (boss.numberlist[index].id != roleId) continue;
    if (Contains(boss.numberlist[index].aAttack, today)) return std::nullopt;
    return index;
  }
  CityGroup fighter;
  fighter.nick = player.nickName;
  fighter.lv = ToInt(player.level);
  fighter.art = player.artstr;
  fighter.server = loginArea;
  fighter.id = roleId;
  boss.numberlist.push_back(std::move(fighter));
  return static_cast<int>(boss.numberlist.size()) - 1;
}

void BookCityFight(CityWolrdBoss& boss, int entry, int64_t hit, bool won, DateTime now) {
  CityGroup& fighter = boss.numberlist.at(entry);
  fighter.hit += hit;
  fighter.cNum += hit;
  fighter.cANum += hit;
  fighter.aAttack += Cat((now - DateTime(2020, 8, 10)).WholeDays(), "-");
  const float maxHp = CityBossOf(boss, WeekNumber(now)).maxHp;
  // The share is worked out anew from the sums of all fighters, so this hit has to be added first.
  // Hits worth a quarter of maxHp leave 0.75.
  boss.cHp = (maxHp - SumOfHits(boss) * kDamageToHitPoints) / maxHp;
  if (!won) return;
  // 2 is not a share but the mark of a killed boss, which CityRanking tests for; it replaces the
  // share just computed.
  boss.cHp = 2;
  boss.timer.push_back(WeekNumber(now));
}

// The player strikes first and always for ce, so a winning blow gets no reply. A round costs at
// most 4.5% of maxHp, so the player cannot fall before round 23: 22 rounds take 99% at most. The
// entry must be an index into this same document's numberlist.
CityResult FightCityBoss(BasePlayer& player, CityWolrdBoss& boss, int entry, DateTime now) {
  CityResult result;
  result.boss = CityBossOf(boss, WeekNumber(now));
  CityBossMonster& monster = result.boss;
  FightLog& log = result.log;
  player.hp = player.maxHp;
  log.Add(Cat("你遇到了Lv.", monster.level, " ", monster.nickName));
  // Damage in the document's units, cut to a whole number that cannot overflow.
  const int hit = ToInt(player.ce * (1 / kDamageUnit));
  bool ended = false;
  for (int round = 1; !ended; ++round) {
    monster.hp -= player.ce;
    result.hit += hit;
    ++player.htc;
    player.hit = SaturatingAdd(player.hit, hit);
    player.allhit = SaturatingAdd(player.allhit, hit);
    log.AddAttack(Cat("[", round, "]你使出<color=green>基本剑术</color>对怪物造成<color=green>", ConvertNum2(player.ce),
                      "</color>点伤害"),
                  Side::Enemy, monster.hp);
    if (monster.hp <= 0) {
      result.won = true;
      break;
    }
    const float damage = RandomFloat(0.0001f, 0.045f) * player.maxHp;
    player.hp -= damage;
    log.AddAttack(Cat("[", round, "]怪物使出<color=blue>普通攻击</color>对你造成<color=blue>", ConvertNum2(damage),
                      "</color>点伤害"),
                  Side::Player, player.hp);
    if (player.hp <= 0) {
      log.Add(Cat("你被<color=red>", monster.nickName, "</color>击败"));
      ended = true;
    } else if (round + 1 > kLastRound) {
      log.Add(Cat("<color=red>", monster.nickName, "</color>说:跟你打太无聊啦"));
      ended = true;
    }
  }
  BookCityFight(boss, entry, result.hit, result.won, now);
  monster.hp = monster.maxHp - SumOfHits(boss) * kDamageToHitPoints;
  const std::string outcome = result.won ? "你赢了这场战斗" : "";
  // Shown for the whole of a fight, however many rounds it lasted.
  const float shown = player.ce * 30 * (1 / kDamageUnit);
  log.Add(Cat(outcome, "\n\n本次累计输出: ", ConvertNum2(shown), "占boss总血量的",
              Fixed(shown / monster.maxHp * 100, 4), "%"));
  return result;
}

int CityRankingLines(const CityWolrdBoss& boss) {
  const auto fought = std::ranges::count_if(boss.numberlist, [](const CityGroup& f) { return f.hit > 0; });
  return static_cast<int>(std::min<int64_t>(fought, kMostRankingLines));
}

// The count takes in every fighter with a hit, while the list and the places hold only those whose
// server fits testBuild, so the total can exceed the last place. Equal hits keep the order of
// numberlist.
std::string CityRanking(const CityWolrdBoss& boss, int viewerId, int lines, bool testBuild) {
  const auto count = std::ranges::count_if(boss.numberlist, [](const CityGroup& f) { return f.hit > 0; });
  if (count < 2) return "<color=red>NULL</color>";
  std::vector<const CityGroup*> ranked;
  for (const CityGroup& fighter : boss.numberlist) {
    if (fighter.hit > 0 && (fighter.server == 0) == testBuild) ranked.push_back(&fighter);
  }
  std::ranges::stable_sort(ranked, [](const CityGroup* a, const CityGroup* b) { return a->hit > b->hit; });
  const CityBossMonster shown = CityBossOf(boss, boss.lv);
  std::string killed;
  if (boss.cHp == 2) {
    killed = Cat("\n<color=blue><size=35>Lv.", shown.level, " <color=white><size=36>", shown.nickName,
                 "</size></color>已经被击败</size></color>");
  }
  const int most = std::min(lines, static_cast<int>(ranked.size()));
  int place = 0;
  std::string list;
  for (int position = 1; position <= static_cast<int>(ranked.size()); ++position) {
    const CityGroup& fighter = *ranked[position - 1];
    if (fighter.id == viewerId) place = position;
    // The loop goes on past the last shown line to find the viewer's place; a viewer who is not
    // ranked keeps 0.
    if (position > most) continue;
    list += Cat("\n第", position, "名 <color=red>", fighter.server, "区</color>Lv.", fighter.lv, "<color=purple> ",
                Literal(fighter.nick), "</color>:", SectTag(fighter.art), "<color=red>",
                ConvertNum2(static_cast<float>(fighter.hit) * kDamageUnit), "</color>");
  }
  return Cat("本次共有 ", count, " 名成员参与讨伐世界BOSS<color=white>", killed, "\n</color><size=45>BOSS剩余血量：",
             Fixed(boss.cHp * 100, 4), "%</size>",
             "\n<color=blue>此排名为全服战力排名，和魔币获取无关\n当前输出排行第 ", place, " 名</color>\n", list);
}

// Works in units of a hundred million power and pays a quarter of base. A power of 5e9 gives a =
// 50 and 100 to the power 1.1, about 158, so about 40 coins. The added constants keep neighbouring
// bands close: at a = 100 the lower one gives 251 and the next would give 249.
float DemonCoinsOfFight(float uncappedPower) {
  const float a = uncappedPower * 1e-8f;
  float base = 0;
  if (a <= 10) {
    base = 100;
  } else if (a <= 100) {
    base = std::pow(100.0f, 1 + a / 500);
  } else if (a <= 1000) {
    base = std::pow(100.0f, 1 + a / 2300) + 127;
  } else if (a <= 5000) {
    base = std::pow(100.0f, 1 + a / 9400) + 712;
  } else if (a <= 10000) {
    base = std::pow(100.0f, 1 + a / 16000) + 1501;
  } else {
    base = a / 50 + 3279;
  }
  return base * kCoinsShare;
}

}  // namespace biluo
