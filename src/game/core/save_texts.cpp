#include "game/core/save_texts.h"

#include "engine/errors.h"
#include "engine/strings.h"
#include "game/core/records/record_json.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

// A blank text was wiped on purpose. Anything else that is not packed is damage, and throws.
std::optional<std::string> Unpack(const std::string& text) {
  const std::string packed = Trim(text);
  if (packed.empty()) return std::nullopt;
  return EncryptionCode::DecompressString(packed);
}

template <class Entry>
std::vector<std::shared_ptr<Entry>> UnpackList(const std::string& text, Entry (*fromJson)(std::string_view)) {
  std::vector<std::shared_ptr<Entry>> entries;
  for (const std::string& json : Split(Unpack(text).value_or(""), kListTerminator)) {
    if (!json.empty()) entries.push_back(std::make_shared<Entry>(fromJson(json)));
  }
  return entries;
}

// The game saves after every won fight, and most of a save is as it was the last time: each text reuses what it
// packed then. What they pack is decided by the texts alone, so any save, of any player, may come through them.
struct LastSave {
  Repacker player, equipment, bag;
  SavedPlayerWriter playerFields;
  SavedListWriter lists;
};

LastSave& Packers() {
  static LastSave packers;
  return packers;
}

SaveStretches lastStretches;

void Report(const Repacker& packer, std::vector<PackedStretch>& stretches) {
  stretches.clear();
  for (const Repacker::Stretch& stretch : packer.LastStretches()) {
    stretches.push_back({.number = stretch.number, .at = stretch.at, .size = stretch.size});
  }
}

struct DecodedSave {
  SaveTexts texts;
  SavedGame game;
};
std::optional<DecodedSave> decoded;

// The packer's way of taking runs, as the lists' writer hands them.
RunSink SinkOf(const Repacker::RunTaker& take) {
  return {
      .run = [&take](std::span<const uint64_t> versions, const RunText& text) { return take(versions, text); },
      .again = [&take](std::span<const uint64_t> versions, size_t place, const std::shared_ptr<const std::string>& kept,
                       const RunText& text) { return take.Again(versions, place, kept, text); }};
}

}  // namespace

SaveTexts EncodeSave(const Player& player, const std::vector<EquipmentPtr>& equipment,
                     const std::vector<ItemPtr>& items, const ListChanges* changes) {
  LastSave& packers = Packers();
  SavedListWriter& lists = packers.lists;
  const auto* pieces = changes ? &changes->pieces : nullptr;
  const auto* stacks = changes ? &changes->stacks : nullptr;
  lastStretches = {};  // until all three are packed
  SaveTexts texts{.player =
                      [&] {
                        const std::string_view text = packers.playerFields.Write(player, pieces);
                        return packers.player.Pack(text, packers.playerFields.Changed());
                      }(),
                  .equipment = packers.equipment.PackRuns([&](const Repacker::RunTaker& take) {
                    lists.WriteEquipmentList(equipment, SinkOf(take), pieces);
                  }),
                  .bag = packers.bag.PackRuns(
                      [&](const Repacker::RunTaker& take) { lists.WriteItemList(items, SinkOf(take), stacks); })};
  Report(packers.player, lastStretches.player);
  Report(packers.equipment, lastStretches.equipment);
  Report(packers.bag, lastStretches.bag);
  return texts;
}

const SaveStretches& LastEncodedStretches() { return lastStretches; }

std::optional<SavedGame> DecodeSave(const SaveTexts& texts) try {
  SavedGame game;
  if (const auto json = Unpack(texts.player)) {
    game.player = std::make_unique<Player>();
    ReadSavedPlayerJson(*json, *game.player);
  }
  game.equipment = UnpackList(texts.equipment, EquipmentFromJson);
  game.items = UnpackList(texts.bag, ItemFromJson);
  return game;
} catch (const std::runtime_error& error) {
  Log(Cat("a save cannot be decoded: ", error.what()));
  return std::nullopt;
}

void KeepDecodedSave(const SaveTexts& texts, SavedGame game) {
  decoded.emplace(DecodedSave{.texts = texts, .game = std::move(game)});
}

std::optional<SavedGame> TakeDecodedSave(const SaveTexts& texts) {
  std::optional<DecodedSave> kept = std::exchange(decoded, std::nullopt);
  if (!kept || kept->texts != texts) return std::nullopt;
  return std::move(kept->game);
}

void PackDecodedSaveAhead() {
  if (!decoded || !decoded->game.player) return;
  const SavedGame& game = decoded->game;
  EncodeSave(*game.player, game.equipment, game.items);
}

}  // namespace biluo
