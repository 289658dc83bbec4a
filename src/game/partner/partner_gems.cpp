/*
 * Moves gems between the partner's bag and the holes of an equipment slot. A hole keeps its gem's
 * id and att side by side, and setting and removal write both together. The one-key functions go
 * hole by hole through SetGem and RemoveGem, and the filling reads the bag afresh before each
 * hole.
 */
#include "game/partner/partner_gems.h"

#include <algorithm>

#include "game/core/load_config.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_bag.h"

namespace biluo {
namespace {

constexpr char kGem[] = "宝石";
constexpr char kEmpty[] = "0";

}  // namespace

std::string& GemId(GemStone2& holes, int hole) {
  switch (hole) {
    case 1:
      return holes.gem1id;
    case 2:
      return holes.gem2id;
    case 3:
      return holes.gem3id;
    case 4:
      return holes.gem4id;
    case 5:
      return holes.gem5id;
    default:
      return holes.gem6id;
  }
}

int& GemAtt(GemStone2& holes, int hole) {
  switch (hole) {
    case 1:
      return holes.gem1att;
    case 2:
      return holes.gem2att;
    case 3:
      return holes.gem3att;
    case 4:
      return holes.gem4att;
    case 5:
      return holes.gem5att;
    default:
      return holes.gem6att;
  }
}

// Integer division: level 44 opens 2 holes, level 45 opens 3, and from level 90 all six are open.
int OpenHoles(const PlayerCopy& partner) { return std::clamp(partner.level / kLevelsPerHole, 0, kGemHoles); }

std::vector<Item2> GemsByPrice(const PartnerBag& bag) {
  std::vector<Item2> gems;
  std::ranges::copy_if(bag.itemlist, std::back_inserter(gems), [](const Item2& item) { return item.bigType == kGem; });
  // Stable, so gems of the same price keep their order in the bag.
  std::ranges::stable_sort(gems, std::greater{}, &Item2::LSprice);
  return gems;
}

bool SetGem(PartnerBag& bag, PlayerCopy& partner, int slot, const Item2& gem, bool isChange, int hole) {
  // A copy, since `gem` may refer into the bag, which AddItem changes below.
  const Item2 chosen = gem;
  // The list was drawn earlier: filling every hole meanwhile may have used this gem up.
  const Item2* held = GetBagItem(bag, chosen.id);
  if (!held || held->count < 1) return false;
  GemStone2& holes = partner.gemList.at(slot);
  // Without `isChange` a gem in the hole would be overwritten and not returned, so callers pass
  // false for an empty hole only.
  if (isChange && GemId(holes, hole) != kEmpty) {
    if (const std::optional<Item2> old = Tables().GetItem(GemId(holes, hole))) AddItem(bag, partner, *old, 1);
  }
  AddItem(bag, partner, chosen, -1);
  GemId(holes, hole) = chosen.id;
  GemAtt(holes, hole) = chosen.att;
  return true;
}

void RemoveGem(PartnerBag& bag, PlayerCopy& partner, int slot, int hole) {
  GemStone2& holes = partner.gemList.at(slot);
  // Copied before the hole is cleared, because GemId returns a reference into the record.
  const std::string id = GemId(holes, hole);
  GemId(holes, hole) = std::string(kEmpty);
  GemAtt(holes, hole) = 0;
  if (const std::optional<Item2> gem = Tables().GetItem(id)) AddItem(bag, partner, *gem, 1);
}

void OneKeySet(PartnerBag& bag, PlayerCopy& partner, int slot, const std::function<void()>& each) {
  for (int hole = 1; hole <= OpenHoles(partner); ++hole) {
    if (GemId(partner.gemList.at(slot), hole) != kEmpty) continue;
    const std::vector<Item2> gems = GemsByPrice(bag);
    if (gems.empty()) return;
    if (SetGem(bag, partner, slot, gems.front(), false, hole) && each) each();
  }
}

void OneKeyRemove(PartnerBag& bag, PlayerCopy& partner, int slot, const std::function<void()>& each) {
  for (int hole = 1; hole <= OpenHoles(partner); ++hole) {
    RemoveGem(bag, partner, slot, hole);
    // `each` is empty by default, and calling an empty std::function throws.
    if (each) each();
  }
}

}  // namespace biluo
