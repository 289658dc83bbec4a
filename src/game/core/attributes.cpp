#include "game/core/attributes.h"

#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {

void Player::CalculateBaseAttribute() {
  UIManager& screen = MainScreen();
  AttributeInputs inputs{.guild = CurrentGuildBonus(),
                         .inHallOfFame = Contains(VivazEvud::instance->GetHof(), Cat("-", id, "-")),
                         .testBuild = VivazEvud::TestVersion()};
  if (const ItemPtr jade = Bag().FindItem("古兰玉")) inputs.jadeCount = jade->count;
  if (const ItemPtr essence = Bag().FindItem("神兽精华")) inputs.beastEssenceCount = essence->count;
  CalculatePointsAndBase(*this, inputs);
  ApplyBonuses(*this, inputs);
  screen.UpdateTopUI(false, false);
  screen.UpdatePlayerInformation(false);
}

}  // namespace biluo
