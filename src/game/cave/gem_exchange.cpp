/*
 * Exchanges gem score, yuanbao, lower gems or sand for a gem, by the gem's level and name. DealFor
 * first builds the whole Deal, with its trade, score, report and possible refusal, without
 * touching the player; NewMethod7 then carries it out. GemOfferText and GemQuestion describe the
 * price through the same ScoreNeeded, so a change of price rules must reach them as well.
 */
#include "game/cave/gem_exchange.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/cave/trading.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr float kGodGemScore = 3e8f;
constexpr int kLowerGemsNeeded = 5;
constexpr float kYuanbaoPerPrimalGem = 10'000;
constexpr int kYuanbaoReason = 300;
constexpr std::string_view kSand = "星河紫砂";

// The trade and the score are settled apart: score is deducted from the player's log only after
// the trade has gone through.
struct Deal {
  Trade trade;
  float score;                      // what it takes
  std::vector<std::string> report;  // the roll tips of its success
  std::optional<Refusal> refusal = {};
};

bool IsPrimal(const Item& gem) { return Contains(gem.nickName, "鸿蒙"); }

// The player must hold more than this, even for a gem that takes none.
float ScoreNeeded(const Item& gem, int batch) {
  // Below the god level the price grows with the batch: a yBprice of 200 and a batch of 10 need
  // 2,000. Above it the 1 is only a threshold, as PayWithLowerGems sets the score taken to 0.
  if (gem.quality < kGodGemLevel) return gem.yBprice * static_cast<float>(batch);
  return gem.quality == kGodGemLevel ? kGodGemScore : 1;
}

// Empty when the bag has too few.
std::vector<Goods> LowerGemsFor(const Item& gem) {
  std::vector<ItemPtr> stacks = Bag().itemList;
  SortByDescending(stacks, [](const ItemPtr& stack) { return stack->quality; });
  std::vector<Goods> taken;
  int64_t missing = kLowerGemsNeeded;
  for (const ItemPtr& stack : stacks) {
    // Gems of any kind count as long as their madeType is exactly one below the wanted gem's.
    if (stack->bigtype != Knapsack::kGemTab || stack->madeType != gem.madeType - 1) continue;
    // Takes no more than is still missing: stacks of 3 and 4 give 3 and then 2.
    const int64_t count = std::min(missing, ToLong(stack->count));
    taken.emplace_back(stack->nickName, count);
    if ((missing -= count) == 0) return taken;
  }
  return {};
}

void PayWithYuanbao(Deal& deal, int batch) {
  // A batch of 3 costs 30,000, shown as 3w. The deal's score is left as it was, so a primal gem
  // takes score besides yuanbao.
  const float yuanbao = kYuanbaoPerPrimalGem * static_cast<float>(batch);
  if (!(CurrentBasePlayer().YB > yuanbao)) deal.refusal = Refusal{.text = Cat("兑换鸿蒙宝石需要消耗", batch, "w元宝")};
  deal.trade.pay.emplace_back(Currency::Yuanbao, yuanbao);
  deal.report = {Cat("消耗元宝", batch, "w")};
}

void PayWithLowerGems(Deal& deal, const Item& gem, const std::string& success) {
  deal.score = 0;
  deal.trade.pay = LowerGemsFor(gem);
  if (deal.trade.pay.empty())
    deal.refusal = Refusal{.text = Cat("背包中宝石不足，需要任意类型的", ToInt(gem.quality - 1), "级宝石*5")};
  std::string spent = "消耗\n";
  for (const Goods& lower : deal.trade.pay) spent += ColoredGoods(lower) + "\n";
  // Replaces the report DealFor prepared, whose line about spent score would no longer be true.
  deal.report = {success, spent + success};
}

// Missing sand is named before any other lack.
void AddSand(Deal& deal) {
  if (Bag().Count(kSand) < 1) deal.refusal = Refusal{.text = "兑换[神]宝石需要消耗" + ColoredName(kSand)};
  deal.trade.pay.emplace_back(kSand, 1);
  deal.report.push_back(Cat("<color=purple>消耗", ColoredName(kSand), "*1</color>"));
}

Deal DealFor(const Item& gem, int batch) {
  const float needed = ScoreNeeded(gem, batch), held = CurrentBasePlayer().log.gemstoneScore;
  const std::string success = Cat("兑换", GetQualityColor(gem), "成功");
  Deal deal{.trade = {.get = {{gem.nickName, batch}}, .reason = kYuanbaoReason},
            .score = needed,
            .report = {success, Cat("<color=purple>消耗宝石积分*", ConvertNum2(needed), "点</color>")}};
  // Holding exactly the needed score is refused. This comes first, so no other lack is reported
  // until the score suffices.
  if (!(held > needed)) {
    deal.refusal =
        Refusal{.text = Cat("兑换", gem.nickName, "需要\n宝石积分*", ConvertNum2(needed), "/", ConvertNum2(held))};
  } else if (IsPrimal(gem)) {
    PayWithYuanbao(deal, batch);
  } else if (gem.quality >= kGodGemLevel) {
    // Must run before AddSand: it assigns the payment and the report anew, while AddSand appends
    // to both, so the other order would drop the sand.
    if (gem.quality > kGodGemLevel) PayWithLowerGems(deal, gem, success);
    AddSand(deal);
  }
  return deal;
}

}  // namespace

std::vector<ItemPtr> GemsOfLevel(int level) {
  std::vector<ItemPtr> gems;
  for (int kind = 1; kind <= kGemKinds; ++kind) {
    // A kind for which no item can be made is skipped, so a position in the result need not match
    // the kind's number.
    if (ItemPtr gem = NewItemById(GemId(kind, level))) gems.push_back(std::move(gem));
  }
  return gems;
}

std::string GemOfferText(const Item& gem, int batch) {
  const std::string offer = Cat("兑换", gem.nickName, "*", batch, "需要");
  if (gem.quality > kGodGemLevel) return Cat(offer, "任意<color=green>", gem.quality - 1, "级宝石</color>*5");
  return offer + (gem.quality == kGodGemLevel ? "3亿宝石积分" : ConvertNum2(ScoreNeeded(gem, batch)) + "积分");
}

std::string GemQuestion(const Item& gem, int batch) {
  const std::string price =
      gem.quality > kGodGemLevel ? Cat(gem.quality - 1, "级宝石*5") : ConvertNum2(ScoreNeeded(gem, batch)) + "积分";
  return Cat("是否消耗\n", price, IsPrimal(gem) ? Cat(batch, "万元宝") : "", "兑换", GetQualityColor(gem), "*", batch,
             "\n\n", DescriptionOf(gem.nickName));
}

// The order matters: a refusal or a failed trade returns before the score is touched, and the save
// comes last so that it holds both the gem and the deduction.
void NewMethod7(const Item& gem, int batch) {
  const Deal deal = DealFor(gem, batch);
  if (deal.refusal) return void(ShowRefusal(*deal.refusal));
  if (!TradeOrTell(deal.trade)) return;
  CurrentBasePlayer().log.gemstoneScore -= deal.score;
  for (const std::string& line : deal.report) ShowRollTip(line);
  SaveGame();
}

}  // namespace biluo
