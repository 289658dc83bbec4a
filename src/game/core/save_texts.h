// The player and the bag as the three packed texts that the save file and the cloud copy hold.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/player_info.h"
#include "game/core/records/player.h"
#include "game/core/records/record_json.h"

namespace biluo {

struct SavedGame {
  std::unique_ptr<Player> player;  // null in a blank save, which stands for a new game
  std::vector<EquipmentPtr> equipment;
  std::vector<ItemPtr> items;
};

// With `changes`, a stack or a piece that the last save wrote and that is not among them keeps that text unread.
SaveTexts EncodeSave(const Player& player, const std::vector<EquipmentPtr>& equipment,
                     const std::vector<ItemPtr>& items, const ListChanges* changes = nullptr);

// Where the pieces of each text that EncodeSave last returned lie in it.
const SaveStretches& LastEncodedStretches();

// Nothing when any of the texts is damaged.
std::optional<SavedGame> DecodeSave(const SaveTexts& texts);

// Reading the save decodes it to see that it is whole; the game so decoded is kept for the main screen, which would
// otherwise decode the same texts again while the player waits. Keeping another replaces it.
void KeepDecodedSave(const SaveTexts& texts, SavedGame game);
// The kept game if it was decoded from these texts, and nothing otherwise. Taken once.
std::optional<SavedGame> TakeDecodedSave(const SaveTexts& texts);
// Packs the kept game once, while the loading bar runs: the main screen's first save then packs only what has changed.
void PackDecodedSaveAhead();

}  // namespace biluo
