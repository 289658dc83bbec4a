/*
 * Grants wishes in exchange for one of each dragon ball. WishFor chooses by level between a batch
 * and a single question, and both lead to MakeWish. That function recognises a wish by searching
 * its display text, item names first and then the words for gold, experience and energy.
 * Bag().Check comes before Bag().Apply, so a refused wish costs no ball.
 */
#include "game/city/dragon_wishes.h"

#include <optional>
#include <string>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr int kWishReason = 196, kCurrencyReason = 1;
constexpr float kBatchAbove = 500, kTenAbove = 600, kHundredAbove = 700;
// These are the 1500兆 and 700兆 promised in the texts of kWishes, with 兆 as 10^12; text and number
// have to change together.
constexpr float kWishedExperience = 1.5e15f, kWishedGold = 7e14f;

struct ItemWish {
  std::string_view item;
  int64_t count;
};
// The names are matched as parts of the wish text, which also holds colour tags and a count. The
// count granted is the one here, so it must agree with the number shown in kWishes.
constexpr std::array kItemWishes = {ItemWish{"心法直升卷", 50}, ItemWish{"神壕礼包", 5}, ItemWish{"青椒肉丝", 200},
                                    ItemWish{"皇级宝石精华", 7}};

// Holds only the payment. An item wish adds its reward to the same trade, while the other wishes
// apply it as it is and grant their reward afterwards.
Trade Balls() {
  Trade trade{.reason = kWishReason};
  for (const std::string_view ball : kDragonBalls) trade.pay.emplace_back(std::string(ball), 1);
  return trade;
}

bool Refuse(const std::string& text) {
  ShowTipALL(text);
  return false;
}

}  // namespace

bool HoldsAllDragonBalls() {
  return std::ranges::all_of(kDragonBalls, [](std::string_view ball) { return Bag().Count(ball) >= 1; });
}

bool MakeWish(std::string_view wish, bool alone) {
  if (!HoldsAllDragonBalls()) return Refuse("背包里没有足够的龙珠");
  Player& player = CurrentPlayer();
  Trade trade = Balls();
  const auto* item = FindIf(kItemWishes, [&](const ItemWish& row) { return Contains(wish, row.item); });
  if (item != nullptr) {
    trade.get.emplace_back(std::string(item->item), item->count);
    // A reward that the table lacks or the bag refuses takes no ball, which would be lost for nothing.
    if (const auto refusal = Bag().Check(trade)) {
      return Refuse(refusal->text == "无效物品" ? "数据库中无此物品\n请联系GM或者群主" : refusal->text);
    }
    Bag().Apply(trade);
    ++player.log.lzxy;
    const ItemPtr stack = Bag().FindItem(item->item);
    // The food conversion of the forge passes over locked stacks, so wished 青椒肉丝 is not converted
    // with the other food.
    stack->lockItem = true;
    ShowRollTip(Cat("许愿成功，得到", GetQualityColor(*stack), "*", item->count));
  } else if (Contains(wish, "金币") || Contains(wish, "经验") || Contains(wish, "精力")) {
    if (const auto refusal = Bag().Check(trade)) return Refuse(refusal->text);
    Bag().Apply(trade);
    // Divided by the multipliers that AddGold and AddExp apply, so that the wish is worth the same to everyone.
    if (Contains(wish, "金币")) {
      // With a multiplier of 2, 3.5e14 is passed in and 7e14 arrives.
      player.AddGold(kWishedGold / player.speGold, kCurrencyReason);
    } else if (Contains(wish, "经验")) {
      player.AddExp(kWishedExperience / player.speExp, kCurrencyReason);
    } else {
      player.SetECOUNT();
    }
  } else {
    return Refuse("数据库中无此物品\n请联系GM或者群主");
  }
  if (alone) {
    for (const std::string_view ball : kDragonBalls) ShowRollTip(Cat("失去物品 ", ColoredName(ball), "*1"));
    SaveGame();
    RedrawTopBar();
  }
  return true;
}

void WishFor(std::string_view wish) {
  const float level = CurrentPlayer().level;
  if (level > kBatchAbove) {
    // The limits are exclusive: level 500 still gets the question, 501 makes 3 wishes, 601 makes
    // 10 and 701 makes 100.
    const int wishes = level > kHundredAbove ? 100 : level > kTenAbove ? 10 : 3;
    const QuietBatch batch(QuietBatch::kSavesOnly);  // whose end is the one save, after the closing word
    // The result is not looked at. Once the balls run out, the remaining calls end at the first
    // test and take nothing.
    for (int made = 0; made < wishes; ++made) MakeWish(wish, false);
    ShowRollTip("神龙许愿完毕，500级以上许愿不会有提示信息，请自行查看背包");
    return;
  }
  std::string question = Cat("确定是<color=red>", wish, "</color>这个愿望？");
  if (Contains(wish, "精力")) {
    question +=
        "\n精力上限默认为1000万，当精力回复大于等于231时，使用部分食物在使用时会溢出导致无法正常使用，兑换此物品可突破上限";
  }
  // Only the view is captured, so its text must outlive the question; the panel passes entries of
  // kWishes, which are static.
  ShowConfirm(
      question, [wish] { MakeWish(wish, true); }, true);
}

}  // namespace biluo
