#include "game/city/large_grant.h"

#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/items/applied_amount.h"
#include "game/items/knapsack.h"

namespace biluo {

int64_t GrantedAmount(const Goods& goods) {
  const int64_t count = ToLong(goods.amount);
  return !goods.currency && Bag().FindItem(goods.name) ? AppliedAmount(count) : count;
}

void TradeWarningOfLargeGrants(const Trade& trade, Action apply) {
  for (const Goods& goods : trade.get) {
    if (GrantedAmount(goods) != ToLong(goods.amount)) {
      ShowConfirm(Cat("背包中已有", ColoredName(goods.name), "，一次获得", ToLong(goods.amount),
                      "个时会少得10万个，实际获得", GrantedAmount(goods), "个。是否继续？"),
                  std::move(apply));
      return;
    }
  }
  apply();
}

}  // namespace biluo
