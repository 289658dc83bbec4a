/*
 * Decides and pays the hub's claims: a reward row is looked up, the player's record is tested, the
 * bag is asked whether it takes the goods, and only then are the goods given and the claim
 * recorded. A refusal returns a tip with granted left false, and the record is unchanged. Saving
 * is left to the caller, which has to act on granted. The same reward lists feed the bag check and
 * the grant, so the two cannot differ.
 */
#include "game/activities/welfare.h"

#include <array>
#include <string_view>
#include <vector>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/item_factory.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/mmorpg.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

// The name is a view, so it has to point at text that outlives the row; the tables here use
// literals.
struct Reward {
  std::string_view name;
  int count;
};

// The flag points at the member of MMOrpg that holds 1 once this tier has been claimed, so one
// function can serve all the rows.
struct RechargeTier {
  int threshold;
  int MMOrpg::*flag;
  std::vector<Reward> rewards;
};

// Built on the first call and kept, so pointers to its rows stay valid between calls. The array
// length is fixed by kRechargeTiers: with too few rows the rest would have threshold 0 and a null
// flag.
const std::array<RechargeTier, kRechargeTiers>& RechargeTiers() {
  static const std::array<RechargeTier, kRechargeTiers> tiers = {{
      {50, &MMOrpg::LJ1, {{"鸿蒙紫气", 100}, {"蛋炒饭", 200}, {"咖喱饭", 200}, {"兔年专属[普通]", 1}}},
      {100, &MMOrpg::LJ2, {{"龙纹黑金", 100}, {"咖喱饭", 200}, {"青椒肉丝", 200}, {"兔年专属[稀有]", 1}}},
      {200, &MMOrpg::LJ3, {{"神壕礼包", 22}, {"神器の碎片", 200}, {"鱼香肉丝", 200}}},
      {500, &MMOrpg::LJ4, {{"皇级宝石精华", 7}, {"龙珠盲盒", 10}, {"蛋炒饭", 2022}, {"兔年专属[传说]", 1}}},
      {1000, &MMOrpg::LJ5, {{"神器の碎片", 2022}, {"青椒肉丝", 2022}, {"兔年专属[史诗]", 1}}},
      {3000,
       &MMOrpg::LJ6,
       {{"帝级宝石精华", 7},
        {"龙珠盲盒", 10},
        {"神器の碎片", 2022},
        {"签到重置卡", 1},
        {"虎年专属[传说]", 1},
        {"兔年专属[唯一]", 1}}},
      {5000,
       &MMOrpg::LJ7,
       {{"真级宝石精华", 7},
        {"神壕礼包", 66},
        {"兔年专属[神话]", 1},
        {"神器の碎片", 2022},
        {"心法直升卷", 200},
        {"签到重置卡", 1}}},
      {8888,
       &MMOrpg::LJ8,
       {{"蛮级宝石精华", 3},
        {"龙珠盲盒", 10},
        {"神器の碎片", 2022},
        {"神壕礼包", 100},
        {"兔年专属[超脱]", 1},
        {"虎年专属[史诗]", 1},
        {"签到重置卡", 2}}},
  }};
  return tiers;
}
constexpr int kFirstTierWithResetNote = 3000;

// The essences count is used twice, for 神级宝石精华 and for 龙纹黑金. The priceText is written by hand and
// has to be changed together with the price.
struct WelfarePack {
  float price;
  int MMOrpg::*flag;
  int foods, fragments, essences;
  std::string_view priceText;
};
constexpr std::array<WelfarePack, kWelfarePacks> kPacks = {{{20'000'000, &MMOrpg::YB1, 50, 20, 2, "2000万"},
                                                            {30'000'000, &MMOrpg::YB2, 75, 30, 3, "3000万"},
                                                            {50'000'000, &MMOrpg::YB3, 125, 50, 5, "5000万"},
                                                            {100'000'000, &MMOrpg::YB4, 250, 100, 10, "1亿"},
                                                            {200'000'000, &MMOrpg::YB5, 750, 300, 30, "2亿"},
                                                            {500'000'000, &MMOrpg::YB6, 1250, 500, 50, "5亿"}}};
constexpr std::array<std::string_view, 5> kPackFoods = {"蛋炒饭", "牛排", "咖喱饭", "青椒肉丝", "鱼香肉丝"};

struct PowerTier {
  int threshold;
  std::vector<Reward> rewards;
};
const std::vector<PowerTier>& DailyPowerTiers() {
  static const std::vector<PowerTier> tiers = {{100, {{"蛋炒饭", 100}, {"咖喱饭", 100}}},
                                               {200, {{"神壕礼包", 10}, {"神级宝石精华", 3}}},
                                               {300, {{"神器の碎片", 188}, {"青椒肉丝", 288}}}};
  return tiers;
}
// The last tier has no rewards, which ClaimMonthlyPowerTier allows for by turning it away before
// it reads the list.
const std::vector<PowerTier>& MonthlyPowerTiers() {
  static const std::vector<PowerTier> tiers = {{233, {{"蛋炒饭", 288}}},       {365, {{"咖喱饭", 288}}},
                                               {666, {{"青椒肉丝", 288}}},     {888, {{"神器の碎片", 288}}},
                                               {1088, {{"咖喱饭", 2022}}},     {1688, {{"青椒肉丝", 2022}}},
                                               {2022, {{"神器の碎片", 2022}}}, {8888, {}}};
  return tiers;
}
constexpr int kClosedPowerTier = 8888;

// Fills only the receiving side, which is what the bag is asked about before a grant.
Trade TradeOf(const std::vector<Reward>& rewards) {
  Trade trade;
  for (const auto& [name, count] : rewards) trade.get.emplace_back(name, count);
  return trade;
}

// Item by item, each with its place in the list as the reason.
void GrantInOrder(const std::vector<Reward>& rewards) {
  int place = 0;
  for (const auto& [name, count] : rewards) Bag().Give({NewItem(name), count, ++place});
}

// Words the same goods that PackRewards hands out, so the two must change together. Pack 1 reads
// as 50 of each food, 20 fragments, 2 essences and 2 黑金.
std::string PackContents(const WelfarePack& pack) {
  return Cat("食物包（蛋炒饭、牛排、咖喱饭、青椒肉丝、鱼香肉丝）", pack.foods, "、神器碎片", pack.fragments,
             "、神级精华", pack.essences, "、黑金", pack.essences);
}

std::vector<Reward> PackRewards(const WelfarePack& pack) {
  std::vector<Reward> rewards;
  for (const std::string_view food : kPackFoods) rewards.push_back({food, pack.foods});
  rewards.insert(rewards.end(),
                 {{"神器の碎片", pack.fragments}, {"神级宝石精华", pack.essences}, {"龙纹黑金", pack.essences}});
  return rewards;
}

}  // namespace

// An unknown threshold gives an empty tip and no grant. The flag is tested before the total, so a
// tier already claimed says so even when Crmb is now below its threshold.
WelfareAnswer ClaimRechargeTier(BasePlayer& player, int threshold) {
  const RechargeTier* tier =
      FindIf(RechargeTiers(), [&](const RechargeTier& entry) { return entry.threshold == threshold; });
  if (!tier) return {};
  MMOrpg& mo = player.mo;
  // A count of exactly eight still passes, so a player who has claimed every tier goes on to the
  // flag test and is told that the tier is taken.
  if (mo.LJALL > kRechargeTiers) return {"未满足领取条件"};
  std::string rewards;
  for (const auto& [name, count] : tier->rewards) rewards += Cat(ColoredName(name), "*", count, " ");
  if (mo.*tier->flag == 1) {
    return {threshold >= kFirstTierWithResetNote ? "已经领取完毕，请勿重复领取\n充值8888以上的可以找群主重置累计"
                                                 : "已经领取完毕，请勿重复领取"};
  }
  // Crmb is compared with the whole threshold and is not used up by a claim: a total of 200 opens
  // the tiers of 50, 100 and 200. A total of 30 shows 30/50 for the first.
  if (mo.Crmb < threshold) return {Cat("领取累计充值礼包需要", mo.Crmb, "/", threshold, "  \n礼包包含", rewards)};
  // Asked before the count and the flag change, so a claim refused by the bag can be tried again
  // later.
  if (const auto refusal = Bag().Check(TradeOf(tier->rewards))) return {refusal->text};
  ++mo.LJALL;
  mo.*tier->flag = 1;
  GrantInOrder(tier->rewards);
  return {"领取成功获得物品如下：\n" + rewards, true};
}

// Packs are numbered from 1. A number out of range leaves both the question and the refusal empty,
// which the caller has to treat as nothing to ask.
std::string WelfarePackQuestion(const BasePlayer& player, int pack, std::string& refusal) {
  if (pack < 1 || pack > kWelfarePacks) return {};
  const WelfarePack& offer = kPacks[pack - 1];
  if (player.mo.*offer.flag >= 1) {
    refusal = "限购中，可购买次数已经用完";
    return {};
  }
  return Cat("是否购买 福利礼包", pack, " （", offer.priceText, "元宝）  \n礼包包含", PackContents(offer));
}

WelfareAnswer BuyWelfarePack(Player& player, int pack) {
  // Unlike the question, this throws std::out_of_range for a pack outside 1 to 6. The conditions
  // are all tested again here, because the player's state may have changed while the question was
  // open.
  const WelfarePack& offer = kPacks.at(pack - 1);
  if (player.level < kWelfarePackLevel) return {"90级以上才可以参与此活动"};
  if (player.mo.*offer.flag >= 1) return {"限购中，可购买次数已经用完"};
  if (player.YB < offer.price) return {"元宝不足"};
  const std::vector<Reward> rewards = PackRewards(offer);
  if (const auto refusal = Bag().Check(TradeOf(rewards))) return {refusal->text};
  player.mo.*offer.flag = 1;
  GrantInOrder(rewards);
  // Bought with yuanbao that the game gave, so it is not counted as spending.
  player.AddYB(-offer.price, 1);
  return {Cat("消耗", ConvertNum2(offer.price), "元宝购买成功获得", PackContents(offer)), true};
}

// The tiers share the one number GWL1. With 250 the tiers of 100 and 200 are open, but claiming
// either sets the number to 1, below every threshold, and so closes the others until it grows
// again.
WelfareAnswer ClaimDailyPowerTier(BasePlayer& player, int threshold) {
  const PowerTier* tier =
      FindIf(DailyPowerTiers(), [&](const PowerTier& entry) { return entry.threshold == threshold; });
  if (!tier) return {};
  if (player.log.signCount < kPowerTierSignIns) return {"不满足领取条件"};
  if (player.mo.GWL1 < threshold) return {Cat("不满足领取条件", player.mo.GWL1, "/", threshold)};
  if (const auto refusal = Bag().Check(TradeOf(tier->rewards))) return {refusal->text};
  GrantInOrder(tier->rewards);
  player.mo.GWL1 = 1;
  // Both places are read without a check, so each daily tier must list at least two rewards.
  const Reward& first = tier->rewards[0];
  const Reward& second = tier->rewards[1];
  return {Cat("获得", ColoredName(first.name), "*", first.count, "\n获得", ColoredName(second.name), "*", second.count),
          true};
}

WelfareAnswer ClaimMonthlyPowerTier(BasePlayer& player, int threshold) {
  const PowerTier* tier =
      FindIf(MonthlyPowerTiers(), [&](const PowerTier& entry) { return entry.threshold == threshold; });
  if (!tier) return {};
  if (player.log.signCount < kPowerTierSignIns) return {"不满足领取条件"};
  // Claims are collected in GActive one after another: after 233 and 365 it has gained +233+365.
  // The key +8888 is never added here, since that tier is turned away below; it would begin with
  // +888, the key of another tier.
  const std::string key = Cat("+", threshold);
  if (Contains(player.mo.GActive, key)) return {"已经领取过了"};
  if (!(player.mo.AGWL1 > threshold)) return {Cat("不满足领取条件", player.mo.AGWL1, "/", threshold)};
  // This has to stand before the reading of rewards[0], because the closed tier's list is empty.
  if (threshold == kClosedPowerTier) return {"活动已经过期"};
  if (const auto refusal = Bag().Check(TradeOf(tier->rewards))) return {refusal->text};
  GrantInOrder(tier->rewards);
  player.mo.GActive += key;
  const Reward& reward = tier->rewards[0];
  return {Cat("获得", ColoredName(reward.name), "*", reward.count), true};
}

}  // namespace biluo
