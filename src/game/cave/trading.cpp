/*
 * Turns goods and item names into display text for the offers.
 */
#include "game/cave/trading.h"

#include "engine/strings.h"
#include "game/core/item_factory.h"
#include "game/core/quality_color.h"

namespace biluo {

std::string ColoredGoods(const Goods& goods) { return Cat(ColoredName(goods.name), "*", ToLong(goods.amount)); }

std::string DescriptionOf(std::string_view itemName) {
  const ItemPtr item = NewItem(itemName);
  // Gives an empty text when no item can be made from the name. The stored text writes a line
  // break as a backslash and an n.
  return item ? Replace(item->introduce, "\\n", "\n") : "";
}

}  // namespace biluo
