// Merging the partner's gems: three of a kind and level make one of the next level.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "game/core/records/partner_items.h"
#include "game/core/refusal.h"

namespace biluo {

struct PartnerBag;
struct PlayerCopy;

// The levels that the cave's merge buttons start from: 1 to 8.
inline constexpr int kMergeButtons = 8;

// What one kind's stack became: `count` gems of the next level.
struct MergedGems {
  int64_t count;
  Item2 gem;
};

// What a press that merges nothing says.
inline constexpr char kNothingToMerge[] = "三个同等级同类型的宝石\n可合成更高级的宝石";

// No when a kind that holds three gems of `level` has no gem of the next level in the table, which would take the
// gems for nothing.
std::optional<Refusal> CheckMergeGem(const PartnerBag& bag, int level);
// Turns every three gems of `level` into one of the next, kind by kind (attack, defence, life, all points), and tells
// `merged` what each kind became as soon as it is done, before the next kind. False when no kind held three. Does not
// save.
bool MergeGem(PartnerBag& bag, PlayerCopy& partner, int level, const std::function<void(const MergedGems&)>& merged);

}  // namespace biluo
