#include "game/pets/assist_slots.h"

#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/pets/pet_table.h"

namespace biluo {
namespace {

constexpr int kFirstSlotCost = 700;
constexpr int kCostStep = 216;

}  // namespace

int AssistSlotCost(int slot) { return kFirstSlotCost + kCostStep * slot; }

bool BuyAssistSlot(Player& player, int slot) {
  const int cost = AssistSlotCost(slot);
  const ItemPtr crystals = Bag().FindItem("天晶石");
  if (!crystals || crystals->count <= static_cast<float>(cost) || !Bag().AddItem(crystals, false, cost)) return false;
  player.xo.petHelp[slot] = XianJieAtt::kOwned;
  pet_table::UpdatePetAtt(player);
  return true;
}

}  // namespace biluo
