// A bag stack that gains more than 9,600,000 at once gains 100,000 less. The forge says so before it charges.
#pragma once

#include <cstdint>

#include "engine/node.h"
#include "game/items/trade.h"

namespace biluo {

// What the bag will really hold more of after the goods are added.
int64_t GrantedAmount(const Goods& goods);
// Runs `apply` at once, or once the player has agreed to the loss of such a grant.
void TradeWarningOfLargeGrants(const Trade& trade, Action apply);

}  // namespace biluo
