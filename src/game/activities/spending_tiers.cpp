// The ladder of yuanbao spent in a period, which the calendar closes on each rest day.
#include "engine/strings.h"
#include "game/activities/tier_tables.h"
#include "game/core/number_format.h"
#include "game/core/records/base_player.h"

namespace biluo {
namespace {

// A count of zero, or a null extra, leaves that reward out of the tier.
struct SpendingRow {
  const char* label;
  int threshold;
  int glowingStones, sixthStones, eighthStones, cloth4, cloth5, orbs;
  const char* extra;  // the first three tiers' fourth reward
  int extraCount;
};

// The label goes into the tier's name, which is also the start of its claim key, so rewording a
// label changes the key under which claims are found.
constexpr SpendingRow kSpendingRows[] = {
    {"10w", 100000, 1, 10, 0, 10, 0, 0, "龙鳞", 50},         {"30w", 300000, 1, 10, 0, 30, 0, 0, "龙血石", 50},
    {"50w", 500000, 2, 10, 0, 50, 0, 0, "空冥石", 50},       {"100w", 1000000, 2, 25, 0, 0, 100, 50, nullptr, 0},
    {"200w", 2000000, 3, 25, 0, 0, 200, 75, nullptr, 0},     {"500w", 5000000, 3, 75, 0, 0, 500, 100, nullptr, 0},
    {"1000w", 10000000, 5, 75, 0, 0, 1000, 125, nullptr, 0}, {"2000w", 20000000, 5, 75, 0, 0, 1000, 125, nullptr, 0},
    {"5000w", 50000000, 7, 0, 3, 0, 1000, 225, nullptr, 0},  {"8888w", 88880000, 7, 0, 3, 0, 1000, 225, nullptr, 0}};

}  // namespace

// The 10w row yields 1 发光的石头, 10 六级原石, 10 棉布4级 and 50 龙鳞. The 100w row has no extra but gives 50
// of each of the four orbs, which makes seven entries.
std::vector<Tier> SpendingTiers() {
  std::vector<Tier> tiers;
  for (const SpendingRow& row : kSpendingRows) {
    Tier tier{Cat("消费达成", row.label), row.threshold, {{"发光的石头", row.glowingStones}}};
    std::vector<Goods>& rewards = tier.rewards;
    if (row.sixthStones > 0) rewards.emplace_back("六级原石", row.sixthStones);
    if (row.eighthStones > 0) rewards.emplace_back("八级原石", row.eighthStones);
    if (row.cloth4 > 0) rewards.emplace_back("棉布4级", row.cloth4);
    if (row.cloth5 > 0) rewards.emplace_back("棉布5级", row.cloth5);
    if (row.extra) rewards.emplace_back(row.extra, row.extraCount);
    if (row.orbs > 0) {
      for (const char* orb : {"青龙宝珠", "白虎宝珠", "朱雀宝珠", "玄武宝珠"}) rewards.emplace_back(orb, row.orbs);
    }
    tiers.push_back(std::move(tier));
  }
  return tiers;
}

// MB holds the spending as a negative number: -250000 reads as 250000 spent, which reaches the 10w
// tier and falls short of the 30w one. Meeting a threshold exactly is enough.
Shortfall SpendingShortfall(const BasePlayer& player, const Tier& tier) {
  const float spent = -player.MB;
  if (spent >= static_cast<float>(tier.threshold)) return std::nullopt;
  return "签到后才会统计，消费不足，无法领取\n你当前消费总额为:" + ConvertNum2(spent);
}

}  // namespace biluo
