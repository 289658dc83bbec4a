// Merging the partner's gems: three of a kind and level make one of the next level.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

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

// No when no kind holds three gems of `level`, and when a kind that does has no gem of the next level in the table.
std::optional<Refusal> CheckMergeGem(const PartnerBag& bag, int level);
// Turns every three gems of `level` into one of the next, kind by kind (attack, defence, life, all points), and
// tells what each kind became. Does not save.
std::vector<MergedGems> MergeGem(PartnerBag& bag, PlayerCopy& partner, int level);

}  // namespace biluo
