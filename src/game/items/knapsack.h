// The bag: everything that the player owns and does not wear. Its operations report their own refusals, and leave
// saving to the caller.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "game/core/records/equipment.h"
#include "game/core/records/item.h"
#include "game/items/trade.h"

namespace biluo {

class Knapsack : public Component, public Singleton<Knapsack> {
 public:
  // Values of `bigtype` that name a tab, and the ways in which OpenKnapsack pages.
  static constexpr int kEquipmentTab = 1, kGemTab = 3, kFavouritesTab = 23;
  static constexpr int kFirstPage = 1, kPreviousPage = 2, kNextPage = 3, kSamePage = -1;

  // knapsack.cpp: stacks.
  // The live stack, or null.
  ItemPtr FindItem(std::string_view nickName) const;
  ItemPtr FindItemById(std::string_view id) const;
  // The whole units held; 0 without a stack.
  int64_t Count(std::string_view nickName) const;
  // Adds or removes units of a template or of a live stack. `reason` is only a note at the call site.
  bool AddItem(ItemPtr item, bool add, int64_t count, int reason = 0);
  bool Grant(std::string_view nickName, int64_t count);
  bool AddITEM(std::string_view id, int64_t count);
  bool Remove(std::string_view nickName, int64_t count);
  // The gem stacks.
  std::vector<ItemPtr> FindGemPrice() const;
  // The worth of the yuanbao tickets. TakeAllYB also removes them, and pays nothing itself.
  float GetAllYB() const;
  float TakeAllYB();
  // How many more kinds of item fit below the limit. A full bag still takes kOverflowPlaces more.
  int FreePlaces() const;
  static constexpr int kOverflowPlaces = 5;

  // knapsack.cpp: pieces. False when the piece was refused, or was not there to be removed.
  bool AddEquipment(EquipmentPtr piece, bool add);

  // trade.cpp. Check is silent; Apply is for a trade that has passed it.
  std::optional<Refusal> Check(const Trade& trade) const;
  void Apply(const Trade& trade);

  // wearing.cpp. Wears a piece of the bag; `refresh` also closes the detail view, redraws and saves.
  void UseEquipment(EquipmentPtr piece, bool use, bool refresh);
  // The resonance level: the lowest blessing among the worn main pieces.
  static int MinSuitLV();

  // item_use.cpp. A `usecount` of exactly 1 means the count typed into the detail view; 0 means one unit.
  void UseItem(bool use, ItemPtr item, int64_t usecount);

  // gift_packs.cpp. State 1 opens the typed number of tycoon packs, any other state all of them.
  void OpenShenHao(int state);

  // bag_page.cpp
  void Register();
  void OpenKnapsack(bool isEquipment, int bigtype, int paging);
  // Brings the open tab up to date, if the page is on screen.
  void Redraw();

  // detail_view.cpp. Shows the item if there is one, else the piece; for a worn piece pass its Handle().
  // `onlyGetText` fills the comparison column instead, and `view` is a preview without actions.
  void ShowEquipment(bool open, EquipmentPtr piece, ItemPtr item, ItemState state, bool onlyGetText = false,
                     bool view = false);
  void CloseDetail() { ShowEquipment(false, nullptr, nullptr, ItemState::Knapsack); }

  // What is saved.
  std::vector<EquipmentPtr> equipmentList;
  std::vector<ItemPtr> itemList;

  // What is shown.
  int page = 1;
  bool _isEquipment = false;
  int _bigtype = 0;
  ItemPtr lockItem;
  EquipmentPtr lockEquipment;

 private:
  struct TextHash : std::hash<std::string_view> {
    using is_transparent = void;
  };
  // Where a stack was last seen. A hint is checked before it is trusted, so the list may be changed freely.
  using Hints = std::unordered_map<std::string, size_t, TextHash, std::equal_to<>>;

  ItemPtr FindStack(std::string Item::*field, Hints& hints, std::string_view key) const;
  bool StartStack(const Item& item, int64_t count);
  bool TakeFromStack(const ItemPtr& stack, int64_t amount);
  void Store(EquipmentPtr piece);

  mutable Hints nameHints_, idHints_;
};

// Throws when the main scene is not up.
Knapsack& Bag();

}  // namespace biluo
