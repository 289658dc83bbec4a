/*
 * Carries out repairs and exchanges on the player's bag and record. An exchange is built as a
 * Trade, what is paid and what is got, and is applied only when the bag's check brings no refusal,
 * so a refused one changes nothing. Card recycling takes two calls: OfferCardRecycling tests the
 * VIP level, and RecycleCards trades without testing it again. Where several stacks are to go,
 * they are first copied to a separate list, since taking them changes the bag.
 */
#include "game/side/tools.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <variant>

#include "engine/numbers.h"
#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr float kLevelForSpeedScrolls = 210;
// Nine tenths of the worth: scrolls worth 1,000,000 give 900 coins of 1000.
constexpr double kScrollReturn = 0.9 * 0.001;  // of the scrolls' worth, in coins of 1000
constexpr char kThousandCoin[] = "1000元宝", kTenThousandCoin[] = "10000元宝";
constexpr int kVipForCards = 4;
// What a stack may hold.
constexpr double kMostPieces = std::numeric_limits<int32_t>::max();

bool IsGem(const Item& stack) { return stack.bigtype == Knapsack::kGemTab; }

// The typed number of cards for their coins, or why not.
std::variant<Refusal, Trade> CheckCardRecycling(const CardRecycling& cards, std::string_view typedCount) {
  // Text that is no number becomes 0 and is refused with zero and negative counts.
  const int count = ParseInt(typedCount).value_or(0);
  if (count < 1) return Refusal{.text = "请输入大于0的整数", .rolls = true, .dialog = false};
  const ItemPtr stack = Bag().FindItem(cards.card);
  // Written as !(count > 0), the test also turns away a NaN count, which count <= 0 would let
  // through.
  if (!stack || !(stack->count > 0)) return Refusal{.text = Cat(ColoredName(cards.card), cards.unitPrice)};
  if (stack->count < static_cast<float>(count)) return Refusal{.text = "数量不足"};
  // Widened before multiplying: 100,000,000 cards at 30 coins make 3,000,000,000, more than an int
  // holds, and the next test must see that number whole.
  const int64_t coins = int64_t{count} * cards.coinsPerCard;
  if (static_cast<double>(coins) > kMostPieces) return Refusal{.text = "数量过多，请分批回收"};
  Trade trade{.pay = {{std::string(cards.card), count}}, .get = {{kTenThousandCoin, coins}}};
  if (auto refusal = Bag().Check(trade)) return *std::move(refusal);
  return trade;
}

}  // namespace

// 10 coins of 10000 are the 100000 that the texts promise, so the number and the texts must change
// together. The same holds for the 30 and 300000 below.
const CardRecycling kBossCards{"BOSS刷新卡",
                               10,
                               "vip4以上开放回收BOSS刷新卡\n每张BOSS刷新卡100000元宝",
                               "vip4以上开放回收BOSS刷新卡\n每张BOSS刷新卡100000元宝",
                               "回收BOSS刷新卡",
                               "按照单价10w元宝进行回收"};
const CardRecycling kDungeonCards{"副本重置卡",
                                  30,
                                  "vip4以上开放回收副本重置卡\n每张副本重置卡300000元宝",
                                  "vip4以上开放回收副本重置卡\n每张刷新卡300000元宝",
                                  "回收副本重置卡",
                                  "按照单价30w元宝进行回收"};

void ClearGatheringJobs(BasePlayer& player) {
  player.logcollection.clear();
  ShowRollTip("采集已经清空,请重新登陆后尝试");
  SaveGame();
}

// The scrolls of a stack go only when the bag takes their coins, and a stack worth more coins than a stack can hold
// stays. So does a stack of less than one whole scroll, which would give up nothing and bring a coin at every press.
void RecycleSpeedScrolls(const BasePlayer& player) {
  std::vector<ItemPtr> scrolls;
  std::ranges::copy_if(Bag().itemList, std::back_inserter(scrolls),
                       [](const ItemPtr& stack) { return Contains(stack->nickName, "速度"); });
  if (player.level < kLevelForSpeedScrolls) return ShowRollTip("210级可以回收多余的速度卷轴");
  for (const ItemPtr& stack : scrolls) {
    if (stack->lockItem || stack->count < 1) continue;
    const double worth = std::trunc(static_cast<double>(stack->yBprice) * stack->count * kScrollReturn);
    const int64_t pieces = ToLong(stack->count);
    // Compared while still a double, so a worth too large for an integer never reaches the
    // conversion below.
    if (worth > kMostPieces) {
      ShowRollTip(Cat(stack->nickName, "价值过高，无法回收"));
      continue;
    }
    // Two scrolls priced 100 are worth 0.18 coins, cut to 0 and raised here to 1.
    const int64_t coins = std::max<int64_t>(ToLong(worth), 1);
    const Trade trade{.pay = {{stack->nickName, pieces}}, .get = {{kThousandCoin, coins}}};
    if (const auto refusal = Bag().Check(trade)) {
      ShowRollTip(refusal->text);
      // A refused stack stays in the bag, and the remaining ones still get their turn.
      continue;
    }
    Bag().Apply(trade);
    ShowRollTip(Cat("得到", ColoredName(kThousandCoin), "*", coins));
  }
  SaveGame();
}

void RepairBag(BasePlayer& player) {
  std::vector<ItemPtr> broken;
  std::ranges::copy_if(Bag().itemList, std::back_inserter(broken),
                       [](const ItemPtr& stack) { return stack->count < 1; });
  for (const ItemPtr& stack : broken) Bag().Take(stack, ToLong(stack->count), 99);

  std::unordered_set<std::string> seen;
  std::vector<std::string> dates;
  for (const std::string& date : player.log.signlist) {
    // insert reports true only for a date not seen before, so the first of each stays and the
    // order is kept: a, b, a becomes a, b.
    if (seen.insert(date).second) dates.push_back(date);
  }
  player.log.signlist = std::move(dates);
  ShowRollTip("背包已经修复完毕");
  SaveGame();
}

float TechniqueLevelSum(const BasePlayer& player) {
  float sum = 0;
  // Pointers, so that the nine records are read in place and not copied into the list.
  for (const Heart* technique : {&player.heart1, &player.heart2, &player.heart3, &player.heart4, &player.heart5,
                                 &player.heart6, &player.heart7, &player.heart8, &player.heart9}) {
    sum += technique->currentLevel;
  }
  return sum;
}

bool OfferCardRecycling(const BasePlayer& player, const CardRecycling& cards) {
  const bool open = player.vip >= kVipForCards;
  ShowTip(std::string(open ? cards.openTip : cards.closedTip));
  return open;
}

bool RecycleCards(const CardRecycling& cards, std::string_view typedCount) {
  const auto checked = CheckCardRecycling(cards, typedCount);
  if (const auto* refusal = std::get_if<Refusal>(&checked)) return ShowRefusal(*refusal);
  const Trade& trade = std::get<Trade>(checked);
  // Read before the trade, which may use up the last card and leave FindItem nothing to find. The
  // check above has just found the stack, so the result is not null here.
  const std::string cardName = GetQualityColor(*Bag().FindItem(cards.card));
  Bag().Apply(trade);
  ShowTip(Cat("失去", cardName, "*", ToLong(trade.pay[0].amount), "\n得到", ColoredName(kTenThousandCoin), "*",
              ToLong(trade.get[0].amount)));
  SaveGame();
  return true;
}

float GemValueInBag() {
  float value = 0;
  for (const ItemPtr& stack : Bag().itemList) {
    // A float keeps about seven significant digits, so a large total is approximate.
    if (IsGem(*stack)) value += stack->yBprice * stack->count;
  }
  return value;
}

void RemoveBagGems(bool keepChaosGems) {
  std::vector<ItemPtr> gems;
  std::ranges::copy_if(Bag().itemList, std::back_inserter(gems), [&](const ItemPtr& stack) {
    // With keepChaosGems set, gems with "混沌" in their name stay; otherwise every stack of the gem
    // tab is picked.
    return IsGem(*stack) && !(keepChaosGems && Contains(stack->nickName, "混沌"));
  });
  for (const ItemPtr& gem : gems) Bag().Take(gem, ToLong(gem->count), 170);
  ShowTip("当前背包中的宝石已经全部移除\n为避免蓝屏请尽快回收或者镶嵌");
}

}  // namespace biluo
