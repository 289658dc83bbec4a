// The partner's bag: its pieces and its stacks, how every partner feature adds or consumes items, and how both lists
// travel inside the main save.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/records/partner_items.h"
#include "game/core/screen_requests.h"

namespace biluo {

struct Player;
struct PlayerCopy;

struct PartnerBag {
  std::vector<Equipment2> equipmentlist;
  std::vector<Item2> itemlist;
  bool save = true;      // off while a speed effect runs
  bool speedIn = false;  // a speed effect runs
};

// Adds (count > 0) or consumes items of that id, keeps the gain and consumption logs, and toasts; does not save.
// Consuming what the bag lacks changes nothing but the error log, and tips "物品异常".
void AddItem(PartnerBag& bag, PlayerCopy& partner, const Item2& item, int64_t count);
// The template of the partner item table, granted `count` times. An unknown id grants nothing.
void AddLibraryProp(PartnerBag& bag, PlayerCopy& partner, const std::string& id, int64_t count);
// The live stack, or null.
Item2* GetBagItem(PartnerBag& bag, const std::string& id);

// The packed lists of the save: one JSON object and "#" per entry.
std::string PackEquipment(const std::vector<Equipment2>& pieces);
std::string PackItems(const std::vector<Item2>& items);
// The reverse. Empty text is an empty list; an entry that does not read, and a piece with no slot, are skipped;
// `skipped`, when given, counts the entries that did not read.
std::vector<Equipment2> UnpackEquipment(const std::string& packed, int* skipped = nullptr);
std::vector<Item2> UnpackItems(const std::string& packed, int* skipped = nullptr);

// Ends every lasting partner change: packs both lists into the player and saves the game. False when nothing was
// written.
bool SavePartner(const PartnerBag& bag, Player& player, SaveReason reason = SaveReason::kProgress);
// Rebuilds the lists from the player's save.
void LoadPartnerBag(PartnerBag& bag, const Player& player);

// Sort orders of the bag, descending; 1 keeps the items' order and sorts the pieces by power.
inline constexpr int kSortDefault = 1, kSortLevel = 2, kSortQuality = 3, kSortType = 4;
// The stacks of a bag tab ("Collection", "Prop", "Gem", "Material", "Book", "Other"), sorted.
std::vector<Item2> ItemsOfTab(const PartnerBag& bag, const std::string& tab, int sort);
std::vector<Equipment2> SortedEquipment(const PartnerBag& bag, int sort);

// Cells per page.
inline constexpr int kPartnerPageCells = 42;
// The first index of the page after or before `start`, counting the whole list; nothing at the end.
std::optional<int> NextPage(int start, int listSize);
std::optional<int> PreviousPage(int start);

}  // namespace biluo
