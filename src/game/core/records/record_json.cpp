#include "game/core/records/record_json.h"

#include <unordered_map>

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

// The texts of one list's entries as last written.
template <class Entry>
class EntryTexts {
 public:
  void Write(const std::vector<std::shared_ptr<Entry>>& entries, const TextSink& take) {
    constexpr size_t kPieceBytes = 16 << 10;
    std::string piece;
    next_.clear();
    next_.reserve(entries.size());
    for (const auto& entry : entries) {
      piece.append(TextOf(*entry)).append(kListTerminator);
      if (piece.size() < kPieceBytes) continue;
      take(piece);
      piece.clear();
    }
    if (!piece.empty()) take(piece);
    known_.swap(next_);
  }

 private:
  struct Known {
    Entry copy;
    std::string json;  // with its "#" escaped
  };

  const std::string& TextOf(const Entry& entry) {
    // A list may hold one entry twice.
    if (const auto listed = next_.find(&entry); listed != next_.end()) return listed->second.json;
    const auto found = known_.find(&entry);
    if (found == known_.end()) return Encode(next_.emplace(&entry, Known{entry, {}}).first->second);
    // The entry moves over with its room, which it keeps when it changed.
    Known& known = next_.insert(known_.extract(found)).position->second;
    if (detail::SameValue(known.copy, entry)) return known.json;
    known.copy = entry;
    return Encode(known);
  }

  const std::string& Encode(Known& known) {
    out_.Clear();
    detail::WriteValue(out_, known.copy);
    const std::string_view json = out_.Text();
    json.find(kListTerminator) == json.npos ? known.json.assign(json) : known.json.assign(EscapeSeparator(json));
    return known.json;
  }

  json::Writer out_;
  std::unordered_map<const Entry*, Known> known_, next_;
};

}  // namespace

struct SavedListWriter::Texts {
  EntryTexts<Equipment> equipment;
  EntryTexts<Item> items;
};

SavedListWriter::SavedListWriter() : texts_(std::make_unique<Texts>()) {}

SavedListWriter::~SavedListWriter() = default;

void SavedListWriter::WriteEquipmentList(const std::vector<std::shared_ptr<Equipment>>& pieces, const TextSink& take) {
  texts_->equipment.Write(pieces, take);
}

void SavedListWriter::WriteItemList(const std::vector<std::shared_ptr<Item>>& items, const TextSink& take) {
  texts_->items.Write(items, take);
}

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
