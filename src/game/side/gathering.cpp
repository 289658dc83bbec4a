/*
 * Runs the mining jobs: starts one, rolls its loot by the time worked and pays it into the bag.
 * StartGathering puts a job into player.logcollection, FindGatheringJob finds it again, and
 * SettleGathering takes it out when it ends. The loot is first gathered in a list that feeds both
 * the trade and the tips, so what the player reads matches what the bag gets. The job is removed
 * only once the bag has accepted the trade, or when the work was too short to pay.
 */
#include "game/side/gathering.h"

#include <algorithm>

#include "engine/containers.h"
#include "engine/numbers.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr float kShortestHours = 0.5f, kLongestHours = 24;
constexpr int kFirstYearOfTheClock = 2018;
// A full day counts at most, so a job makes no more than 86,400 / 5 = 17,280 rolls.
constexpr int64_t kSecondsPerRoll = 5, kLongestCountedSeconds = 86400;
constexpr TimeSpan kShortestPayingWork = TimeSpan::Minutes(10);
constexpr int kLevelForArtifactShards = 300;
constexpr int kTurquoisePerVoidStone = 9;

constexpr char kIceStone[] = "极冰石胆";

// A roll draws r from [0, kRollRange); the windows below hold r inclusively, and every other r is rubble.
constexpr int kRollRange = 10800000;
struct LootWindow {
  int from, to;
  const char* item;
};
// The chance of an item is the width of its window, and an item with two windows has the sum of
// both. The first holds 2,499 of the 10,800,000 values, about four hits in a full day of rolls.
constexpr LootWindow kLootWindows[] = {
    {25001, 27499, "六级原石"},     {1200001, 1201249, "七级原石"}, {2500001, 2504999, "五级原石"},
    {3600001, 3603749, "五级原石"}, {3840001, 3844598, "龙血石"},   {4800001, 4805999, "强化石"},
    {6000001, 6004999, "重铸石"},   {6500001, 6518999, "绿松石"},   {7400001, 7406999, "空冥石"},
    {8880001, 8882999, kIceStone},  {9500001, 9513999, "小魔石"},   {9980001, 9984598, "龙鳞"},
};
constexpr char kRubble[] = "碎石头";

// The longer a job, the more ice stones it is sure to bring, with as many dragon-scale gold.
struct LuckyTopUp {
  int64_t longerThanSeconds;
  int fewerIceStonesThan;
  int upTo;  // the top-up brings the ice stones to this many
};
// Longest first, because RollFor stops at the first rule that the time exceeds.
constexpr LuckyTopUp kLuckyTopUps[] = {{64000, 3, 6}, {43000, 2, 4}, {21000, 1, 2}};

const char* LootOfRoll(int roll) {
  const LootWindow* window =
      FindIf(kLootWindows, [roll](const LootWindow& each) { return roll >= each.from && roll <= each.to; });
  return window ? window->item : kRubble;
}

// Text that is no time gives a default DateTime instead of an error.
DateTime ReadTime(const std::string& text) { return DateTime::Parse(text).value_or(DateTime{}); }

// Jobs carry no number of their own, so the site and both times together identify one.
bool SameJob(const LogCopy& left, const LogCopy& right) {
  return left.id == right.id && left.dietime == right.dietime && left.birthtime == right.birthtime;
}

void RemoveJob(BasePlayer& player, const LogCopy& job) {
  auto& jobs = player.logcollection;
  const auto found = std::ranges::find_if(jobs, [&](const LogCopy& each) { return SameJob(each, job); });
  if (found != jobs.end()) jobs.erase(found);
}

struct Loot {
  std::vector<std::pair<std::string, int64_t>> rolled;  // in the order in which each name first came up
  int64_t rolls = 0;
  int iceStones = 0;
  int topUp = 0;
};

// Rolls once per five seconds and adds up equal names, rubble included. Then it works out the
// top-up: 50,000 seconds fall under the 43,000 rule, so one ice stone rolled gives 4 - 1 = 3 more,
// while two rolled give none.
Loot RollFor(int64_t countedSeconds) {
  Loot loot;
  loot.rolls = countedSeconds >= kSecondsPerRoll ? countedSeconds / kSecondsPerRoll : 0;
  for (const std::string& name : RollGatheringLoot(ToInt(loot.rolls))) {
    auto* entry = FindIf(loot.rolled, [&](const auto& each) { return each.first == name; });
    if (entry) {
      ++entry->second;
    } else {
      loot.rolled.emplace_back(name, 1);
    }
  }
  if (const auto* ice = FindIf(loot.rolled, [](const auto& each) { return each.first == kIceStone; })) {
    loot.iceStones = ToInt(ice->second);
  }
  for (const LuckyTopUp& rule : kLuckyTopUps) {
    if (countedSeconds > rule.longerThanSeconds) {
      if (loot.iceStones < rule.fewerIceStonesThan) loot.topUp = rule.upTo - loot.iceStones;
      // Stops even when no top-up was due, so that a shorter job's rule is not applied to a longer
      // job.
      break;
    }
  }
  return loot;
}

// Nine turquoise make one void stone, once the player has a hidden weapon to set it in.
void UpgradeTurquoise(const BasePlayer& player) {
  const int64_t held = Bag().Count("绿松石");
  if (held < kTurquoisePerVoidStone || !player.equipmentlist[Slot::HiddenWeapon].use) return;
  // Whole groups of nine: 20 turquoise make 2 void stones and leave 2 over.
  const int64_t made = held / kTurquoisePerVoidStone;
  const Trade trade{.pay = {{"绿松石", kTurquoisePerVoidStone * made}}, .get = {{"空冥石", made}}};
  if (Bag().Check(trade)) return;
  Bag().Apply(trade);
  ShowRollTip(Cat("成功将", kTurquoisePerVoidStone * made, "个绿松石升级为", made, "个空冥石"));
}

}  // namespace

// The pointer leads into logcollection, so it is good only until a job is added or removed.
LogCopy* FindGatheringJob(BasePlayer& player, std::string_view label) {
  return FindIf(player.logcollection, [label](const LogCopy& job) { return Contains(label, job.id); });
}

// Despite their names, dietime holds the start and birthtime the end.
DateTime GatheringStart(const LogCopy& job) { return ReadTime(job.dietime); }
DateTime GatheringEnd(const LogCopy& job) { return ReadTime(job.birthtime); }

bool StartGathering(BasePlayer& player, std::string_view site, std::string_view typedHours, DateTime now) {
  if (now.Year() < kFirstYearOfTheClock) {
    ShowRollTip("请检查网络连接再尝试！");
    return false;
  }
  // Input that is no number becomes 0, which the lower limit then refuses.
  const float hours = ParseFloat(typedHours).value_or(0);
  if (hours < kShortestHours || hours > kLongestHours) {
    return RefuseWithTip("只能输入数字且必须大于等于0.5小于等于24");
  }
  // One running job at a time, whatever the site.
  if (std::ranges::any_of(player.logcollection, [](const LogCopy& job) { return job.alreadyCount == 1; })) {
    ShowRollTip("你以为你会影分身嘛！");
    return false;
  }
  LogCopy& job = player.logcollection.emplace_back();
  job.id = site;
  job.dietime = now.ToString();
  // Stored to the second: 1.5 hours become 5,400 seconds.
  job.birthtime = (now + TimeSpan{ToLong(static_cast<double>(hours) * 3600)}).ToString();
  job.alreadyCount = 1;
  ShowRollTip("开始工作！");
  return true;
}

std::vector<std::string> RollGatheringLoot(int rolls) {
  std::vector<std::string> names;
  // A negative count reserves nothing and gives an empty list.
  names.reserve(static_cast<size_t>(std::max(rolls, 0)));
  for (int roll = 0; roll < rolls; ++roll) names.emplace_back(LootOfRoll(RandomInt(0, kRollRange - 1)));
  return names;
}

GatheringSettlement SettleGathering(BasePlayer& player, const LogCopy& job, TimeSpan worked) {
  // A job no longer in the list pays nothing, so settling the same one twice cannot pay twice.
  if (!FindIf(player.logcollection, [&](const LogCopy& each) { return SameJob(each, job); })) {
    return GatheringSettlement::kNone;
  }
  if (worked < kShortestPayingWork) {
    RemoveJob(player, job);
    ShowRollTip("什么都没有挖到");
    return GatheringSettlement::kEmptyHanded;
  }
  const int64_t counted = std::min(worked.seconds, kLongestCountedSeconds);
  const Loot loot = RollFor(counted);
  // Depends on the ice stones rolled; those from the top-up do not count.
  const bool shards = player.level >= kLevelForArtifactShards && loot.iceStones > 0;

  // The tips name each part of the loot in turn, the lucky top-up last.
  std::vector<std::pair<std::string, Goods>> told;
  for (const auto& [name, count] : loot.rolled) {
    // As many shards as ice stones, told just before them.
    if (name == kIceStone && shards) told.emplace_back("挖矿获得 ", Goods("神器の碎片", count));
    told.emplace_back("挖矿获得 ", Goods(name, count));
  }
  if (loot.topUp > 0) {
    for (const char* lucky : {kIceStone, "龙纹黑金"}) told.emplace_back("欧气十足 特此奖励 ", Goods(lucky, loot.topUp));
  }
  Trade trade;
  for (const auto& [words, goods] : told) trade.get.push_back(goods);
  // On a refusal the job stays in the list and nothing is paid, so it can be settled later.
  if (const auto refusal = Bag().Check(trade)) {
    ShowTip(refusal->text);
    return GatheringSettlement::kNone;
  }

  // `job` may refer into the list that this erases from, so it must not be read after this call.
  RemoveJob(player, job);
  ShowRollTip("挖矿结束，开始统计战利品");
  Bag().Apply(trade);
  for (const auto& [words, goods] : told) {
    ShowRollTip(Cat(words, ColoredName(goods.name), "*", ToLong(goods.amount)));
  }
  // Follows the payment so that turquoise from this job counts too, and precedes the save so that
  // the exchange is kept with it.
  UpgradeTurquoise(player);
  // The hours are those really worked, while the rolls stop at a day: 30 hours read as 30.00 with
  // 17,280 items.
  ShowRollTip(
      Cat("本次挖矿", Fixed(static_cast<double>(worked.seconds) / 3600, 2), "小时，获得物品", loot.rolls, "件"));
  SaveGame();
  return GatheringSettlement::kPaid;
}

}  // namespace biluo
