/*
 * Puts questions and result messages around the forge's conversions. A button opens a
 * confirmation, and its callback asks the matching check for either a refusal to show or a weighed
 * result to carry out. The bag can change while a question is open, so it is looked at again after
 * the answer instead of relying on what was read before. Grants that would shrink on a large
 * existing stack bring a further warning before anything is taken.
 */
#include "game/city/forge_conversion_panel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/strings.h"
#include "game/city/forge_conversions.h"
#include "game/city/large_grant.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/screen_requests.h"
#include "game/items/applied_amount.h"

namespace biluo {
namespace {

// Collects the stacks afresh instead of receiving those listed in the question. If one of the
// materials has gone meanwhile, the list is empty and nothing happens.
void RecycleMaterials() {
  const std::vector<ItemPtr> stacks = RecycledStacks();
  if (stacks.empty()) return;
  const float yuanbao = ApplyMaterialRecycle(CurrentPlayer(), stacks);
  ShowTip("回收成功，获得元宝" + ConvertNum2(yuanbao));
  SaveGame(SaveReason::kCloudCopy);
}

// Whether a grant of the conversion would meet the large-amount loss of an existing stack.
bool LosesToLargeGrants(const Trade& grant) {
  return std::ranges::any_of(grant.get,
                             [](const Goods& goods) { return GrantedAmount(goods) != ToLong(goods.amount); });
}

// `warned`: the player has already agreed to the loss of a very large grant.
void ConvertTickets(const TicketConversion& conversion, bool warned = false) {
  auto checked = CheckTicketConversion(conversion, CurrentBasePlayer());
  if (const auto* refusal = std::get_if<Refusal>(&checked)) return void(ShowRefusal(*refusal));
  const Conversion& weighed = std::get<Conversion>(checked);
  // The callback holds `conversion` by reference, which works because the callers pass the global
  // conversion constants. A local one would be gone by the time the player answers.
  if (!warned && LosesToLargeGrants(weighed.grant)) {
    // Asked before anything is taken; the bag is weighed again once the player agrees.
    return TradeWarningOfLargeGrants(weighed.grant, [&conversion] { ConvertTickets(conversion, true); });
  }
  ApplyConversion(weighed);
  ShowTip(
      Cat(ConvertNum2(weighed.worth), "元宝 成功兑换", conversion.product, "*", ToLong(weighed.grant.get[0].amount)));
}

void ExchangeStars(bool all) {
  const auto checked = CheckStarExchange(all);
  if (const auto* refusal = std::get_if<Refusal>(&checked)) return void(ShowRefusal(*refusal));
  // The trade is copied into the callback, since `checked` ends with this function while the
  // question may still be open. The number of lots therefore stays as first weighed, and the stars
  // are counted again against it.
  TradeWarningOfLargeGrants(std::get<Trade>(checked), [trade = std::get<Trade>(checked)] {
    if (const auto refusal = CheckStarsStillHeld(trade)) return void(ShowRefusal(*refusal));
    // Both figures are worked out before the trade, while the bag is still in the state they
    // describe.
    const int64_t paid = AppliedAmount(ToLong(trade.pay[0].amount));
    const int64_t got = GrantedAmount(trade.get[0]);
    if (!TradeOrTell(trade)) return;  // left to the next save
    ShowTipALL(Cat("消耗", paid, "个玄星\n获得", got, "个极冰石胆"));
  });
}

}  // namespace

void OfferMaterialRecycle() {
  if (const auto refusal = CheckMaterialRecycle(CurrentBasePlayer())) return void(ShowRefusal(*refusal));
  const std::vector<ItemPtr> stacks = RecycledStacks();
  // Ends without a message when one of the nine materials is missing.
  if (stacks.empty()) return;
  std::vector<std::string> listed;
  for (const ItemPtr& stack : stacks) listed.push_back(Cat(GetQualityColor(*stack), "*", ToLong(stack->count)));
  // The amount quoted comes from RecycleWorth, as does the payment, so the cap is already in it.
  ShowConfirm(
      Cat("本次将按<color=red>1材料=1元宝</color>回收如下材料:\n", Join(listed, "、"), "\n预计获得 ",
          ConvertNum2(RecycleWorth(stacks)),
          " 元宝。\n<color=red>回收时身上元宝+回收元宝超过10亿会有吞元宝的现象，回收前请确保元宝不要超10亿</color>"),
      RecycleMaterials, true);
}

void ExplainTicketsToGall() {
  ShowConfirm(
      "把背包中的元宝票直接换成等价石胆，需要满心法可使用，并且背包留出足够的空间（建议元宝票特别特别多时候再用，不够买的元宝将会"
      "被系统吃掉，比如石胆是72888，元宝票是140000，只会给一个）",
      [] { ConvertTickets(kTicketsToGall); });
}

void ExplainTicketsToStars() {
  ShowConfirm(
      "把背包中的元宝票直接换成等价玄星石，需要满心法可使用，并且背包留出足够的空间（建议元宝票特别特别多时候再用，不够买的元宝"
      "将会被系统吃掉，比如石胆是72888，元宝票是140000，只会给一个）",
      [] { ConvertTickets(kTicketsToStars); });
}

// Runs the conversion with the warning on, so a grant that would lose brings a second question.
// The default argument of ConvertFood leaves that question out.
void ExplainFoodConversion() {
  ShowConfirm(
      "把背包中的食物(上锁的不计算，一次最多可兑换5000亿战功的食物，将不兑换的上锁即可)直接换成等价石胆、小魔石、棉布，需要满心"
      "法可使用，并且背包留出足够的空间",
      [] { ConvertFood(true); });
}

bool ConvertFood(bool warnOfLargeGrants) {
  auto checked = CheckFoodConversion(CurrentPlayer());
  if (const auto* refusal = std::get_if<Refusal>(&checked)) return ShowRefusal(*refusal);
  const Conversion& weighed = std::get<Conversion>(checked);
  if (warnOfLargeGrants && LosesToLargeGrants(weighed.grant)) {
    // Asked before any food is taken; the bag is weighed again once the player agrees.
    TradeWarningOfLargeGrants(weighed.grant, [] { ConvertFood(false); });
    return false;
  }
  // What an existing stack really gains, which a very large amount makes smaller.
  const int64_t gotStars = GrantedAmount(weighed.grant.get[0]), gotGall = GrantedAmount(weighed.grant.get[1]);
  // The two amounts are read first because this call changes the stacks they depend on. Their
  // indices follow the order in which CheckFoodConversion builds the grant: 玄星石, then 极冰石胆.
  ApplyConversion(weighed);
  ShowTip(Cat("已经将价值<color=red>", ConvertNum2(weighed.worth), "战功</color>的食物兑换为\n玄星石",
              ConvertNum2(gotStars), "\n极冰石胆", ConvertNum2(gotGall)));
  return true;
}

// The confirming answer exchanges as many whole lots as the bag holds, the extra button a single
// one.
void OfferStarExchange() {
  ShowConfirm(
      Cat("是否消耗", kStarsPerExchange, "个玄星兑换成", kGallPerExchange, "个极冰石胆"), [] { ExchangeStars(true); },
      true)
      .SetReturnLabel("兑换全部")
      .ShowOther("兑换1次", [] { ExchangeStars(false); });
}

}  // namespace biluo
