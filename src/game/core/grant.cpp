/*
 * Passes an item to the bag, then returns its coloured name without checking whether the bag took
 * it.
 */
#include "game/core/grant.h"

#include "game/core/quality_color.h"
#include "game/items/knapsack.h"

namespace biluo {

std::string Grant(const ItemPtr& item, int count, int reason) {
  if (!item) return {};
  Bag().AddItem(item, true, count, reason);
  return GetQualityColor(*item);
}

}  // namespace biluo
