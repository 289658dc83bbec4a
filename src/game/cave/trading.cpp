#include "game/cave/trading.h"

#include "engine/strings.h"
#include "game/core/item_factory.h"
#include "game/items/knapsack.h"
#include "game/ui/messages.h"
#include "game/ui/quality_color.h"

namespace biluo {

std::string ColoredName(std::string_view itemName) {
  const ItemPtr item = NewItem(itemName);
  return item ? GetQualityColor(*item) : std::string(itemName);
}

std::string ColoredGoods(const Goods& goods) { return Cat(ColoredName(goods.name), "*", ToLong(goods.amount)); }

std::string DescriptionOf(std::string_view itemName) {
  const ItemPtr item = NewItem(itemName);
  return item ? Replace(item->introduce, "\\n", "\n") : "";
}

bool TradeOrTell(const Trade& trade) {
  if (const auto refusal = Bag().Check(trade)) {
    ShowTip(refusal->text);
    return false;
  }
  Bag().Apply(trade);
  return true;
}

}  // namespace biluo
