// The forge's page: its gem chains, trades, conversions and the divine-equipment chain.
#include <array>

#include "engine/look.h"
#include "engine/strings.h"
#include "game/city/divine_chain.h"
#include "game/city/forge_conversion_panel.h"
#include "game/city/forge_gems.h"
#include "game/city/out_city.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"

namespace biluo {
namespace {

constexpr float kMiddleGemsLevel = 300, kHighGemsLevel = 360;

// The tint of the gem panel's seal by gem level, from 13.
constexpr std::array<std::string_view, 8> kGemTints = {"#00ffff", "#66ccff", "#1e0eff", "#ffff00",
                                                       "#ff00ff", "#ff6103", "#ff0000", "#ed0099"};

}  // namespace

void OutCity::WireForge() {
  const Node forge = fight["CityPanel/DuanZao"];
  for (int level = kLowestForgedGem; level <= kHighestForgedGem; ++level) {
    forge.button(Cat("Gem", level)).OnClick([this, level] {
      if (level >= 16 && CurrentBasePlayer().level < kHighGemsLevel) return void(ShowTip("需要360级才可兑换"));
      if (level >= 14 && CurrentBasePlayer().level < kMiddleGemsLevel) return void(ShowTip("需要300级才可兑换"));
      GemChange(level);
    });
  }
  forge.button("BuySand").OnClick(OfferSand);
  for (const int tier : {13, 14, 15}) forge.button(Cat("BuyGem", tier)).OnClick([tier] { OfferStrengthGem(tier); });
  forge.button("Clear").OnClick(OfferMaterialRecycle);
  forge.button("Clear2").OnClick(ExplainTicketsToGall);
  forge.button("Clear5").OnClick(ExplainTicketsToStars);
  forge.button("Clear3").OnClick(ExplainFoodConversion);
  forge.button("Clear4").OnClick(OfferStarExchange);
  forge.button("Equipment").OnClick([this] {
    fight["CityPanel/DuanZao/EquipmentPanel"].Show();
    UpEquipment();
  });
}

void OutCity::GemChange(int level) {
  const Node panel = fight["CityPanel/DuanZao/GemPanel"];
  for (int index = 0; index < static_cast<int>(kForgeGemKinds.size()); ++index) {
    const int kind = kForgeGemKinds[index];
    const Button button = panel.button(Cat("Kind (", index, ")"));
    const ItemPtr gem = NewItemById(GemId(kind, level));
    button.text("Text").Set(gem ? GetQualityColor(*gem) : "");
    button.OnClick([kind, level] { OfferForgedGem(kind, level); });
  }
  panel.text("Title").Set(Cat(level, "级宝石"));
  panel.text("Image").SetColor(Color::Parse(kGemTints[level - kLowestForgedGem]).value());
  panel.Show();
}

void OutCity::UpEquipment() {
  const Node panel = fight["CityPanel/DuanZao/EquipmentPanel"];
  const BasePlayer& player = CurrentBasePlayer();
  const WornSetFloor set = ReadWornSet(player);
  for (int slot = 0; slot < Slot::kMainCount; ++slot) {
    const Button button = panel.button(Cat("Slot (", slot, ")"));
    button.text("Text").Set(GetQualityColor(player.equipmentlist[slot]));
    button.OnClick([this, slot, set] { OfferChainStep(slot, set, [this] { UpEquipment(); }); });
  }
}

}  // namespace biluo
