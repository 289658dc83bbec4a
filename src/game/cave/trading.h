// How the offers of the cave name and describe their goods.
#pragma once

#include <string>
#include <string_view>

#include "game/items/trade.h"

namespace biluo {

// The coloured name, "*" and the amount.
std::string ColoredGoods(const Goods& goods);
// The item's description, with its line breaks.
std::string DescriptionOf(std::string_view itemName);

}  // namespace biluo
