#include "game/core/records/record_json.h"

#include "engine/strings.h"
#include "game/core/records/player.h"

namespace biluo {
namespace {

std::string EscapeSeparator(std::string_view text) { return Replace(text, "#", "\\u0023"); }

}  // namespace

std::string PlayerToJson(const Player& player) { return ToJson(player); }

void ReadPlayerJson(std::string_view text, Player& player) {
  ReadJson(text, player);
  player.Repair();
}

std::string EquipmentToJson(const Equipment& piece) { return EscapeSeparator(ToJson(piece)); }
std::string ItemToJson(const Item& item) { return EscapeSeparator(ToJson(item)); }
Equipment EquipmentFromJson(std::string_view text) { return FromJson<Equipment>(text); }
Item ItemFromJson(std::string_view text) { return FromJson<Item>(text); }

}  // namespace biluo
