// Clearing gems and equipment out of the bag in bulk, and composing gems.
#pragma once

namespace biluo {

// The gem levels above this one have names, and are recycled one at a time.
inline constexpr int kHighestPlainGemLevel = 9;

// Turns the unlocked gems up to the level into gem score, and saves.
void RecycleGems(int level);
// Sells the pieces of up to so many stars.
void RecycleEquipment(int stars);
// Turns every five gems of up to the level into one of the next.
void ComposeGemsUpTo(int level);

}  // namespace biluo
