#include "game/progression/attributes.h"

#include "engine/services.h"
#include "game/core/hall_of_fame.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"

namespace biluo {

// Outside the main scene there is no bag, and so nothing in it counts.
void CalculateBaseAttribute(Player& player) {
  AttributeInputs inputs{.guild = CurrentGuildBonus(),
                         .inHallOfFame = InHallOfFame(player.id),
                         .testBuild = CurrentSettings().testBuild()};
  if (Knapsack::instance) {
    if (const ItemPtr jade = Bag().FindItem("古兰玉")) inputs.jadeCount = jade->count;
    if (const ItemPtr essence = Bag().FindItem("神兽精华")) inputs.beastEssenceCount = essence->count;
  }
  CalculatePointsAndBase(player, inputs);
  ApplyBonuses(player, inputs);
}

}  // namespace biluo
