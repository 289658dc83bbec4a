/*
 * Runs the shared dusk boss outside its fight, as functions over a WorldBoss document that none of
 * them loads or saves. ApplyWeeklySchedule comes first, since it sets the output flag that
 * DocumentRefusal tests. An attack then goes through EnterFight, which gives the player an entry
 * in gangNumberList, and AttackLimit, which judges that entry; its rounds and damage later feed
 * RankDusk. Closing a cycle leaves a key in numberOfWIN, and ClaimDuskReward pays against the
 * latest key, with the rank from RankDusk choosing the pack and the gold.
 */
#include "game/bosses/world_boss.h"

#include <algorithm>
#include <array>

#include "engine/containers.h"
#include "engine/numbers.h"
#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/bosses/dusk_fight.h"
#include "game/bosses/sect_tag.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/items/trade.h"
#include "game/world/document_checks.h"
#include "game/world/shared_accounts.h"

namespace biluo {
namespace {

// The document's limit and an entry's cycleCount are in rounds, so a limitAttack of 60 is shown to
// the player as 2 attacks.
constexpr int kRoundsAnAttack = 30;
constexpr int kMostRankingLines = 100;
constexpr char kEveryFightersPack[] = "3级黄昏礼包";
// The factor 1.2 is the 20% extra gold that the claim message announces; one unit of factor is
// worth 5.88e7 gold.
constexpr float kGoldPerFactor = 4.9e7f * 1.2f;
constexpr float kLevelOfATenthOfExperience = 239;

bool IsClaimDay(Weekday day) { return day == Weekday::Wednesday || day == Weekday::Sunday; }
bool IsOpeningDay(Weekday day) { return day == Weekday::Tuesday || day == Weekday::Saturday; }

// Both must be above zero: RankDusk divides cycleHit by cycleCount for the entries that pass here.
bool HasFought(const GangGroup& fighter) { return fighter.cycleHit > 0 && fighter.cycleCount > 0; }

// Entries whose area is no number belong to no group.
bool InGroup(const GangGroup& fighter, int viewerGroup) {
  const auto area = ParseInt(fighter.server);
  return area && GuildAreaGroup(*area) == viewerGroup;
}

struct ExtraItems {
  int fragments, vipPoints, dishes, richPacks;
};
// Indexed by pack level less one, so a ninth-level pack brings the last row with its 50 fragments.
// DuskTierOf gives levels 1 to 9; a higher level there needs a further row here.
constexpr std::array<ExtraItems, 9> kExtras = {{{10, 200, 20, 1},
                                                {15, 240, 24, 1},
                                                {20, 280, 28, 1},
                                                {25, 320, 32, 1},
                                                {30, 360, 36, 1},
                                                {35, 400, 40, 1},
                                                {40, 440, 44, 1},
                                                {45, 480, 48, 2},
                                                {50, 520, 52, 3}}};

}  // namespace

int DayNumber(DateTime now) { return (now - DateTime(2020, 8, 10)).WholeDays(); }

bool StrongEnoughForDusk(const BasePlayer& player) {
  return player.ce >= kDuskPower && player.level >= kDuskLevel && player.GetSignt() >= kDuskSignIns;
}

GangGroup NewFighter(const BasePlayer& player, int loginArea) {
  GangGroup fighter;
  fighter.server = Cat(loginArea);
  fighter.nickname = player.nickName;
  fighter.id = player.id;
  fighter.level = player.level;
  fighter.art = player.artstr;
  return fighter;
}

GangGroup* FindFighter(WorldBoss& boss, const std::string& id) {
  const auto found =
      std::ranges::find_if(boss.gangNumberList, [&id](const GangGroup& fighter) { return fighter.id == id; });
  return found == boss.gangNumberList.end() ? nullptr : &*found;
}

// The key joins the number of cycles closed before with the generation: with four entries and
// copyLV 37 it is "4_37". The leading count keeps keys distinct even if a generation is closed
// twice. The share mIndex returns to 1, a whole boss.
void CloseCycle(WorldBoss& boss) {
  boss.numberOfWIN.push_back(Cat(boss.numberOfWIN.size(), "_", boss.copyLV));
  boss.mIndex = 1;
  boss.output = false;
}

// The reset flag makes each change happen once however often this runs. On a claim day a whole
// boss with reset at 1 is already closed, and closing it again would add a second claimable key.
// On an opening day reset at 1 means the cycle has yet to start; the first call starts it and sets
// 0, so later calls that day keep the new counts. Days of neither kind just shut the boss.
bool ApplyWeeklySchedule(WorldBoss& boss, Weekday today) {
  if (IsClaimDay(today)) {
    if (boss.mIndex == 1 && boss.reset == 1) return false;
    boss.reset = 1;
    CloseCycle(boss);
    return true;
  }
  if (IsOpeningDay(today)) {
    if (boss.reset != 1) return false;
    // Only the figures of the day and the cycle are cleared. The entries and their allCount stay,
    // which is why RankingLines can still count earlier fighters.
    for (GangGroup& fighter : boss.gangNumberList) {
      fighter.cycleCount = 0;
      fighter.dayCount = 0;
      fighter.dayHit = 0;
      fighter.cycleHit = 0;
    }
    ++boss.copyLV;
    boss.reset = 0;
    boss.output = true;
    return false;
  }
  boss.output = false;
  return false;
}

std::optional<Refusal> DocumentRefusal(const WorldBoss& boss, const BasePlayer& player, DateTime now) {
  if (!boss.output) return Refusal{.text = "黄昏已经被击退，快去领取奖励吧！"};
  if (IsClaimDay(now.DayOfWeek())) return Refusal{.text = "黄昏已经被击退，快去领取奖励吧！！"};
  if (boss.mIndex <= 0) {
    return Refusal{
        .text = "你来晚了\nBOSS已经被击败\n出现这种情况的原因如下\n网络延迟，其他玩家也正在参与\n长时间没有刷新页面"};
  }
  // Zero passes; only a negative battleHH is turned away.
  if (player.log.battleHH < 0) return Refusal{.text = "签到之后才可以参与攻打，每次活动只能打2次"};
  return std::nullopt;
}

// Returns an index, not a pointer, because a later growth of the list may move its entries. Name,
// level and art are refreshed at each entry, while the area stays the one the entry was made with.
int EnterFight(WorldBoss& boss, const BasePlayer& player, int loginArea) {
  const bool untouched = std::ranges::none_of(boss.gangNumberList, [](const GangGroup& f) { return f.cycleCount > 0; });
  if (boss.mIndex == 1 && untouched) boss.gangNumberList.clear();
  if (!FindFighter(boss, player.id)) boss.gangNumberList.push_back(NewFighter(player, loginArea));
  // Looked up again after the append, since push_back may have moved the list and an earlier
  // pointer would dangle.
  GangGroup& fighter = *FindFighter(boss, player.id);
  fighter.nickname = player.nickName;
  fighter.level = player.level;
  fighter.art = player.artstr;
  return static_cast<int>(&fighter - boss.gangNumberList.data());
}

// The cooldown is tested before the limit, so a fighter held by both is told the time of the next
// attack. A date that does not parse skips the cooldown but not the limit.
std::optional<Refusal> AttackLimit(const WorldBoss& boss, const GangGroup& fighter, DateTime now) {
  const int attacks = boss.limitAttack / kRoundsAnAttack;
  // An entry that never attacked holds a date long past, or none that reads.
  if (const auto last = DateTime::Parse(fighter.aAttack); last && (now - *last).seconds < boss.resetcd) {
    return Refusal{.text = Cat("每天只能出手", attacks, "次，每次出手后需要等待", boss.resetcd / 3600,
                               "小时，下一次出手时间为：", (*last + TimeSpan{boss.resetcd}).ToString())};
  }
  if (fighter.cycleCount >= boss.limitAttack) return Refusal{.text = Cat("每天只能出手", attacks, "次，请明日再来")};
  return std::nullopt;
}

int RankingLines(const WorldBoss& boss) {
  const auto fought = std::ranges::count_if(boss.gangNumberList, [](const GangGroup& f) { return f.allCount > 0; });
  return static_cast<int>(std::min<int64_t>(fought, kMostRankingLines));
}

DuskRanking RankDusk(const WorldBoss& boss, const GangGroup& viewer, int lines, int viewerArea) {
  DuskRanking ranking;
  // Counts fighters of all areas for the header, while the ranked lines below hold only the
  // viewer's group.
  const auto count = std::ranges::count_if(boss.gangNumberList, HasFought);
  if (count == 0) {
    ranking.text = "<color=red>NULL";
    return ranking;
  }
  const DuskBoss next = DuskBossOf(boss, boss.copyLV + 1);
  const DuskBoss arriving = DuskBossOf(boss, boss.copyLV + 2);
  // mIndex is the boss's remaining share, from which the header prints a percentage: 0.25 shows as
  // 25%.
  const bool whole = boss.mIndex == 1;
  std::string header = Cat("本次共有 ", count, " 名成员参与攻打黄昏<color=white>");
  if (whole) {
    header += Cat("\n<color=blue><size=35>Lv.", next.level, " <color=white><size=50>", next.nickName,
                  "</size></color> 已经被击败</size></color>");
  }
  header += Cat("\n<color=blue><size=35>Lv.", arriving.level + 1, " <color=white><size=50>", arriving.nickName,
                "</size></color> ", whole ? "即将到达战场" : "已经到达战场");
  header += Cat("\nBOSS剩余血量：", Fixed(boss.mIndex * 100, 4), "%</size></color>");

  const int group = GuildAreaGroup(viewerArea);
  std::vector<const GangGroup*> ranked;
  for (const GangGroup& fighter : boss.gangNumberList) {
    if (HasFought(fighter) && InGroup(fighter, group)) ranked.push_back(&fighter);
  }
  const auto average = [](const GangGroup* fighter) { return fighter->cycleHit / fighter->cycleCount; };
  // Stable, so fighters with equal averages keep the order of the list and places do not shift
  // between calls.
  std::ranges::stable_sort(ranked,
                           [&average](const GangGroup* a, const GangGroup* b) { return average(a) > average(b); });
  const int shown = std::min(lines, static_cast<int>(ranked.size()));
  ranking.text = header;
  for (int place = 1; place <= static_cast<int>(ranked.size()); ++place) {
    const GangGroup& fighter = *ranked[place - 1];
    // The rank is taken before the line limit applies, and the loop runs on past it: with 10
    // lines, a viewer in place 37 gets rank 37 though the text ends at place 10. ClaimDuskReward
    // relies on this.
    if (fighter.id == viewer.id) ranking.rank = place;
    if (place > shown) continue;
    ranking.text += Cat("\n第", place, "名 <color=red>", fighter.server, "区</color>Lv.", fighter.level,
                        "<color=purple> ", Literal(fighter.nickname), "</color>:", SectTag(fighter.art),
                        fighter.cycleHit < 1 ? std::string("<color=red>0</color>") : ConvertNum2(fighter.cycleHit),
                        "<color=red>", ConvertNum2(average(&fighter)), "</color>");
  }
  return ranking;
}

// The first row whose lastRank reaches the rank wins, so rows must stay in rising order. Rank 20
// still gets pack 8 with factor 35, and rank 21 pack 7 with 30. Rank 0, a viewer not ranked, gets
// the lowest pack and no gold; ranks past 500 get the same pack with factor 2.
DuskTier DuskTierOf(int rank) {
  struct Tier {
    int lastRank, gift, factor;
  };
  static constexpr std::array<Tier, 8> kTiers = {
      {{10, 9, 40}, {20, 8, 35}, {30, 7, 30}, {50, 6, 25}, {100, 5, 20}, {200, 4, 15}, {300, 3, 9}, {500, 2, 5}}};
  if (rank <= 0) return {.gift = 1, .rankFactor = 0};
  for (const Tier& tier : kTiers) {
    if (rank <= tier.lastRank) return {.gift = tier.gift, .rankFactor = tier.factor};
  }
  return {.gift = 1, .rankFactor = 2};
}

// The bounds are exclusive: level 239 gives 1449 and level 240 gives 4347.
int DuskLevelFactor(float level) {
  if (level > 255) return 5216;
  if (level > 239) return 4347;
  if (level > 209) return 1449;
  if (level > 179) return 483;
  if (level > 149) return 161;
  return 12;
}

// Only the latest key can be claimed, so a cycle left unclaimed is lost once the next one closes.
// Every refusal returns before the player is changed.
std::variant<Refusal, DuskClaim> ClaimDuskReward(Player& player, const WorldBoss& boss, DateTime now, int loginArea) {
  if (boss.numberOfWIN.empty() || Has(player.overloadWin, boss.numberOfWIN.back())) {
    return Refusal{.text = "没有可领取的奖励"};
  }
  const std::string& claimable = boss.numberOfWIN.back();
  const std::string dayKey = Cat(DayNumber(now), "-");
  if (Contains(player.log.ol, dayKey)) return Refusal{.text = "没有可领取的奖励2"};
  const auto entry =
      std::ranges::find_if(boss.gangNumberList, [&player](const GangGroup& f) { return f.id == player.id; });
  if (entry == boss.gangNumberList.end()) return Refusal{.text = "你没有参与此活动1"};
  if (!player.activity.overloadreward) return Refusal{.text = "你没有参与此活动3"};

  const DuskRanking ranking = RankDusk(boss, *entry, 10, loginArea);
  const DuskTier tier = DuskTierOf(ranking.rank);
  const std::string gift = Cat(tier.gift, "级黄昏礼包");
  const bool extras = player.log.bossCopy3 == "1";
  const ExtraItems& extra = kExtras[tier.gift - 1];
  const std::array<Goods, 5> extraGoods = {Goods("神器の碎片", extra.fragments), Goods("vip积分卡", extra.vipPoints),
                                           Goods("青椒肉丝", extra.dishes), Goods("神壕礼包", extra.richPacks),
                                           Goods("龙珠盲盒", 1)};
  Trade trade{.get = {Goods(gift, 1), Goods(kEveryFightersPack, 1)}};
  // The extras join the same trade as the packs, so one check covers both and they are granted
  // together.
  if (extras) trade.get.insert(trade.get.end(), extraGoods.begin(), extraGoods.end());
  if (auto refusal = Bag().Check(trade)) return *refusal;

  // Takes what follows the underscore, "37" from "4_37". A key without one is kept whole, because
  // npos + 1 wraps to 0.
  const std::string generation = claimable.substr(claimable.find('_') + 1);
  player.log.ol += dayKey + generation;
  Bag().Apply(trade);
  // Experience and gold are worked out before AddExp runs, so they rest on the level and maxExp
  // held at the claim.
  const float experience = player.level >= kLevelOfATenthOfExperience ? player.maxExp * 0.1f : player.maxExp;
  // Rank 5 at level 200 gives 40 * 483 * 5.88e7, about 1.14e12 gold.
  const float gold =
      static_cast<float>(tier.rankFactor) * static_cast<float>(DuskLevelFactor(player.level)) * kGoldPerFactor;
  // The message shows the amounts multiplied by speExp and speGold, while AddExp and AddGold below
  // receive them without those multipliers.
  std::string message = Cat("<color=red>修真者们齐心协力打败了Lv.", boss.numberOfWIN.size(), "黄昏，你获得了第",
                            ranking.rank, "名</color>\n获得经验：", ConvertNum2(experience * player.speExp),
                            "、获得金币：", ConvertNum2(gold * player.speGold), "\n获得排名奖励：", ColoredName(gift),
                            "*1\n", "恭喜修真者们击杀了黄昏，天道将会按功德给予参与的修真者奖赏<color=#00ff00>",
                            kEveryFightersPack, "</color>*1，金币+20%，");
  player.activity.overloadreward = false;
  player.AddExp(experience, 0);
  player.AddGold(gold, 0);
  player.overloadWin.push_back(claimable);
  if (extras) {
    // Moves the mark on from "1", the only value that grants the extras, so they are not given
    // again on it.
    player.log.bossCopy3 = "2";
    std::vector<std::string> names;
    for (const Goods& goods : extraGoods) names.push_back(Cat(ColoredName(goods.name), "*", goods.amount));
    message += Cat("\n", Join(names, "、"));
  }
  return DuskClaim{.ranking = ranking.text, .message = message};
}

}  // namespace biluo
