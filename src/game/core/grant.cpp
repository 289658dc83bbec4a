#include "game/core/grant.h"

#include "game/items/knapsack.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {

std::string Grant(const ItemPtr& item, int count, int reason) {
  if (!item) return {};
  UIManager::instance->knapsack->AddItem(item, true, count, reason);
  return VivazEvud::GetQualityColor(*item);
}

}  // namespace biluo
