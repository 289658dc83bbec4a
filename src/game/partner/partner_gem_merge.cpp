/*
 * Merges gems in two steps that the caller runs in order: a check that leaves the bag as it is,
 * then the merge itself. Both walk the same kinds and count stacks through the same helper, so
 * they judge the same gems.
 */
#include "game/partner/partner_gem_merge.h"

#include <array>
#include <string>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/load_config.h"
#include "game/partner/partner_bag.h"

namespace biluo {
namespace {

constexpr std::array kGemKinds = {901, 902, 903, 907};
constexpr int kGemsPerMerge = 3;

// A gem's id is its kind × 100 + its level: "90103" is an attack gem of level 3.
std::string GemOf(int kind, int level) { return Cat(kind * 100 + level); }

int64_t HeldOf(const PartnerBag& bag, const std::string& id) {
  const Item2* stack = FindIf(bag.itemlist, [&](const Item2& each) { return each.id == id; });
  return stack ? stack->count : 0;
}

}  // namespace

std::optional<Refusal> CheckMergeGem(const PartnerBag& bag, int level) {
  for (const int kind : kGemKinds) {
    // A kind short of three gems is passed over, so a missing next level refuses only where the
    // merge would take gems.
    if (HeldOf(bag, GemOf(kind, level)) < kGemsPerMerge) continue;
    if (!Tables().GetItem(GemOf(kind, level + 1))) return Refusal{.text = "没有更高级的宝石可以合成"};
  }
  return std::nullopt;
}

bool MergeGem(PartnerBag& bag, PlayerCopy& partner, int level, const std::function<void(const MergedGems&)>& merged) {
  bool any = false;
  for (const int kind : kGemKinds) {
    const std::string id = GemOf(kind, level);
    // Integer division leaves the rest in the bag: 8 gems make 2, and 6 are taken.
    const int64_t made = HeldOf(bag, id) / kGemsPerMerge;
    if (made == 0) continue;
    // CheckMergeGem must have passed for this bag and level, since the next gem is taken as
    // present.
    const Item2 next = *Tables().GetItem(GemOf(kind, level + 1));
    AddItem(bag, partner, next, made);
    const Item2 stack = *GetBagItem(bag, id);
    AddItem(bag, partner, stack, -kGemsPerMerge * made);
    any = true;
    merged({.count = made, .gem = next});
  }
  return any;
}

}  // namespace biluo
