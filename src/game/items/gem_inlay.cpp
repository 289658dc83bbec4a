/*
 * Moves gems between the bag and the holes that the player keeps for each slot. GemCandidates
 * filters the bag by slot and by the kinds already socketed; SocketGem checks only level, hole and
 * stock, so its callers should offer gems from that list. Both moves settle the bag's side first
 * and touch the hole only once that has worked.
 */
#include "game/items/gem_inlay.h"

#include <set>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr int kLastAttackKind = 5, kLastDefenceKind = 11;
constexpr float kQualityWithLevelGate = 13;

// Kinds 1 to 5 go into the slots up to the weapon and 6 to 11 into the other main slots. The
// necklace and the slots from kMainCount on take both.
bool Fits(int slot, int kind) {
  if (kind < 1 || kind > kLastDefenceKind) return false;
  if (slot == Slot::Necklace || slot >= Slot::kMainCount) return true;
  return (slot <= Slot::Weapon) == (kind <= kLastAttackKind);
}

// Only one kind may be doubled: once it is, no kind already in the slot may be added.
std::set<int> BarredKinds(const HoleList& holes) {
  std::set<int> kinds;
  bool doubled = false;
  // Holes with the kinds 2, 2 and 7 bar 2 and 7; 2, 5 and 7 bar nothing.
  for (const Item& hole : holes) doubled |= hole.use && !kinds.insert(hole.smalltype).second;
  return doubled ? kinds : std::set<int>{};
}

Item* EmptyHole(int slot) {
  Item* hole = FindIf(CurrentBasePlayer().holelist(slot), [](const Item& one) { return !one.use; });
  if (!hole) ShowRollTip("宝石已经放不下了");
  return hole;
}

}  // namespace

std::vector<ItemPtr> GemCandidates(int slot) {
  if (!EmptyHole(slot)) return {};
  const std::set<int> barred = BarredKinds(CurrentBasePlayer().holelist(slot));
  std::vector<ItemPtr> gems = Bag().itemList;
  std::erase_if(gems,
                [&](const ItemPtr& gem) { return !Fits(slot, gem->smalltype) || barred.contains(gem->smalltype); });
  SortByDescending(gems, [](const ItemPtr& gem) { return gem->quality; });
  if (gems.empty()) ShowRollTip("没有符合的宝石类型");
  return gems;
}

bool SocketGem(int slot, const ItemPtr& gem) {
  if (gem->quality >= kQualityWithLevelGate && CurrentBasePlayer().level < gem->level) {
    ShowRollTip(Cat("角色需要达到<color=orange>", gem->level, " 级</color>才能使用", GetQualityColor(*gem)));
    return false;
  }
  Item* hole = EmptyHole(slot);
  if (!hole || !Bag().Take(gem, 1)) return false;
  *hole = *gem;
  // The copy brought along the count of the whole stack.
  hole->count = 1;
  hole->use = true;
  return true;
}

bool RemoveGem(Item& hole) {
  if (hole.use && !Bag().Give({std::make_shared<Item>(hole), 1})) return false;
  hole = {};
  return true;
}

}  // namespace biluo
