// What the offers of the cave share: naming goods, and trading them.
#pragma once

#include <string>
#include <string_view>

#include "game/items/trade.h"

namespace biluo {

// In the colour of the item's quality; plain when no item has that name.
std::string ColoredName(std::string_view itemName);
// The coloured name, "*" and the amount.
std::string ColoredGoods(const Goods& goods);
// The item's description, with its line breaks.
std::string DescriptionOf(std::string_view itemName);

// Applies the trade, or shows why the bag refuses it.
bool TradeOrTell(const Trade& trade);

}  // namespace biluo
