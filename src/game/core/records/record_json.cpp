#include "game/core/records/record_json.h"

#include "engine/strings.h"
#include "game/core/records/player.h"

namespace biluo {
namespace {

constexpr char kTerminatorEscape[] = "\\u0023";

std::string EscapeSeparator(std::string_view text) { return Replace(text, kListTerminator, kTerminatorEscape); }

// One writer for all entries, so that its room is made once, and pieces small enough to stay in the cache.
template <class Entry>
void WriteList(const std::vector<std::shared_ptr<Entry>>& entries, const TextSink& take) {
  constexpr size_t kPieceBytes = 16 << 10;
  std::string piece;
  json::Writer out;
  for (const auto& entry : entries) {
    out.Clear();
    detail::WriteValue(out, *entry);
    const std::string_view json = out.Text();
    // A "#" can only stand in a text, which is rare.
    json.find(kListTerminator) == json.npos ? piece.append(json) : piece.append(EscapeSeparator(json));
    piece.append(kListTerminator);
    if (piece.size() < kPieceBytes) continue;
    take(piece);
    piece.clear();
  }
  if (!piece.empty()) take(piece);
}

}  // namespace

std::string PlayerToJson(const Player& player) { return ToJson(player); }

void ReadPlayerJson(std::string_view text, Player& player) {
  ReadJson(text, player);
  player.Repair();
}

void ReadSavedPlayerJson(std::string_view text, Player& player) {
  const json::Value saved = json::Parse(text);
  const json::Value* equipment = saved.type == json::Value::Type::Object ? saved.Find("equipmentlist") : nullptr;
  if (!equipment || equipment->type != json::Value::Type::Array)
    throw json::Error("the player wears no equipment list");
  detail::ReadValue(saved, player);
  player.Repair();
}

std::string EquipmentToJson(const Equipment& piece) { return EscapeSeparator(ToJson(piece)); }
std::string ItemToJson(const Item& item) { return EscapeSeparator(ToJson(item)); }
void WriteEquipmentList(const std::vector<std::shared_ptr<Equipment>>& pieces, const TextSink& take) {
  WriteList(pieces, take);
}
void WriteItemList(const std::vector<std::shared_ptr<Item>>& items, const TextSink& take) { WriteList(items, take); }
Equipment EquipmentFromJson(std::string_view text) { return FromJson<Equipment>(text); }
Item ItemFromJson(std::string_view text) { return FromJson<Item>(text); }

}  // namespace biluo
