// The bag: everything that the player owns and does not wear, as the game's session holds it. It is a plain model:
// its operations report their own refusals and leave saving to the caller; the bag's page and the detail view
// (items/bag_page.h) observe it, and a full bag runs the recycling that the cave registers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/core/records/equipment.h"
#include "game/core/records/item.h"
#include "game/core/records/record_json.h"
#include "game/items/trade.h"

namespace biluo {

// So many units of an item, given for a reason: the same codes as a trade's, which the bag keeps with the stack that
// changed until the next save.
struct Grant {
  ItemPtr item;  // a template or a live stack; null is refused
  int64_t count = 0;
  int reason = kUnstated;
};

class Knapsack {
 public:
  // Values of `bigtype` that name a tab.
  static constexpr int kEquipmentTab = 1, kGemTab = 3, kFavouritesTab = 23;

  // Empties both lists; what observes the bag stays.
  void Clear();

  // knapsack.cpp: stacks.
  // The live stack, or null.
  ItemPtr FindItem(std::string_view nickName) const;
  ItemPtr FindItemById(std::string_view id) const;
  // The whole units held; 0 without a stack.
  int64_t Count(std::string_view nickName) const;
  // The one way to add units outside a trade: a template's or a live stack's, matched by id. False when refused.
  bool Give(const Grant& grant);
  // The one way to take units: of a live stack or a template, or of the stack of that name.
  bool Take(const ItemPtr& item, int64_t count, int reason = kUnstated);
  bool Take(std::string_view nickName, int64_t count, int reason = kUnstated);
  // What changed since the last save. A rule that writes a field of a stack in place tells the bag so; the save
  // re-encodes only the stacks changed, and reads no other.
  void NoteChange(const Item& stack, int reason = kUnstated);
  // Why the stack last changed since the last save, or nothing if it has not.
  std::optional<int> ChangeReason(const Item& stack) const;
  // Whether a stack changed since the last save; null when every stack may have, as after the lists were replaced.
  std::function<bool(const Item&)> ChangedSinceSave() const;
  // The stacks and the pieces changed since the last save, for the save; nothing when any may have.
  std::optional<ListChanges> ChangesSinceSave() const;
  // The lists as the save has just written them.
  void Saved();
  // Replaces both lists, as the start-up does with the saved ones.
  void Load(std::vector<EquipmentPtr> pieces, std::vector<ItemPtr> stacks);
  // Locks the stack of that name, if there is one.
  void Lock(std::string_view nickName);
  // The gem stacks.
  std::vector<ItemPtr> FindGemPrice() const;
  // The worth of the yuanbao tickets. TakeAllYB also removes them, and pays nothing itself.
  float GetAllYB() const;
  float TakeAllYB();
  // How many more kinds of item fit below the limit. A full bag still takes kOverflowPlaces more.
  int FreePlaces() const;
  static constexpr int kOverflowPlaces = 5;

  // knapsack.cpp: pieces. False when the piece was refused, or was not there to be taken.
  bool Give(EquipmentPtr piece);
  bool Take(const EquipmentPtr& piece);
  // A rule that writes a field of a piece in place, of the bag or worn, tells the bag so, as for a stack: the save
  // re-encodes only the pieces changed, and compares no other.
  void NoteChange(const Equipment& piece);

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

  // What the bag tells those that observe it.
  struct Observer {
    std::function<void()> stackEmptied;  // a stack was used up and left the bag
  };
  // Returns the key that Unobserve takes.
  int Observe(Observer observer);
  void Unobserve(int key);

  // Run when a kind of item or a piece does not fit, before the bag decides whether it overflows.
  struct FullBagRecycling {
    std::function<void()> stacks, pieces;
  };
  void SetFullBagRecycling(FullBagRecycling recycling) { recycling_ = std::move(recycling); }

  // What is saved.
  std::vector<EquipmentPtr> equipmentList;
  std::vector<ItemPtr> itemList;

 private:
  struct TextHash : std::hash<std::string_view> {
    using is_transparent = void;
  };
  // Where a stack was last seen. A hint is checked before it is trusted, so the list may be changed freely.
  using Hints = std::unordered_map<std::string, size_t, TextHash, std::equal_to<>>;

  ItemPtr FindStack(std::string Item::*field, Hints& hints, std::string_view key) const;
  bool StartStack(const Item& item, int64_t count, int reason);
  bool TakeFromStack(const ItemPtr& stack, int64_t amount, int reason);
  void Store(EquipmentPtr piece);
  void Tell(std::function<void()> Observer::*event) const;

  mutable Hints nameHints_, idHints_;
  std::vector<std::pair<int, Observer>> observers_;
  int lastObserver_ = 0;
  FullBagRecycling recycling_;
  std::unordered_map<const Item*, int> changed_;        // the stacks changed since the last save, and why
  std::unordered_set<const Equipment*> changedPieces_;  // the pieces, of the bag or worn
  bool listsReplaced_ = true;                           // since the last save, when any stack or piece may have changed
};

// The session's bag, which the start-up fills from the save and the main screen empties when it closes. Without a
// main screen it is empty until a rule puts something in it.
Knapsack& Bag();

// Gives to the session's bag, which reports its own refusal, and returns the item's name in its quality colour. A
// null item gives nothing.
std::string GiveNamed(const Grant& grant);

}  // namespace biluo
