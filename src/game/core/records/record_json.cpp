#include "game/core/records/record_json.h"

#include "engine/strings.h"
#include "game/core/records/player.h"

namespace biluo {
namespace {

constexpr char kTerminatorEscape[] = "\\u0023";

std::string EscapeSeparator(std::string_view text) { return Replace(text, kListTerminator, kTerminatorEscape); }

// One writer for all entries, so that its room is made once.
template <class Entry>
std::string ListToJson(const std::vector<std::shared_ptr<Entry>>& entries) {
  std::string text;
  json::Writer out;
  for (const auto& entry : entries) {
    out.Clear();
    detail::WriteValue(out, *entry);
    const std::string_view json = out.Text();
    // A "#" can only stand in a text, which is rare.
    json.find(kListTerminator) == json.npos ? text.append(json) : text.append(EscapeSeparator(json));
    text.append(kListTerminator);
  }
  return text;
}

}  // namespace

std::string PlayerToJson(const Player& player) { return ToJson(player); }

void ReadPlayerJson(std::string_view text, Player& player) {
  ReadJson(text, player);
  player.Repair();
}

std::string EquipmentToJson(const Equipment& piece) { return EscapeSeparator(ToJson(piece)); }
std::string ItemToJson(const Item& item) { return EscapeSeparator(ToJson(item)); }
std::string EquipmentListToJson(const std::vector<std::shared_ptr<Equipment>>& pieces) { return ListToJson(pieces); }
std::string ItemListToJson(const std::vector<std::shared_ptr<Item>>& items) { return ListToJson(items); }
Equipment EquipmentFromJson(std::string_view text) { return FromJson<Equipment>(text); }
Item ItemFromJson(std::string_view text) { return FromJson<Item>(text); }

}  // namespace biluo
