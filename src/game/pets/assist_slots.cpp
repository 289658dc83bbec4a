#include "game/pets/assist_slots.h"

#include "game/core/records/base_player.h"
#include "game/items/knapsack.h"
#include "game/pets/pet_table.h"

namespace biluo {
namespace {

constexpr int kFirstSlotCost = 700;
constexpr int kCostStep = 216;
constexpr std::string_view kCrystals = "天晶石";

}  // namespace

int AssistSlotCost(int slot) { return kFirstSlotCost + kCostStep * slot; }

bool BuyAssistSlot(BasePlayer& player, int slot) {
  const int cost = AssistSlotCost(slot);
  // The player must hold more crystals than the slot costs, at least one to spare.
  if (Bag().Check({.pay = {{kCrystals, cost + 1}}})) return false;
  Bag().Apply({.pay = {{kCrystals, cost}}});
  player.xo.petHelp[slot] = XianJieAtt::kOwned;
  pet_table::UpdatePetAtt(player);
  return true;
}

}  // namespace biluo
