// Clearing gems and equipment out of the bag in bulk, and composing gems.
#pragma once

namespace biluo {

class Knapsack;

// The gem levels above this one have names, and are recycled one at a time.
inline constexpr int kHighestPlainGemLevel = 9;

// Turns the unlocked gems up to the level into gem score, and saves.
void RecycleGems(int level);
// Sells the pieces of up to so many stars.
void RecycleEquipment(int stars);
// Turns every five gems of up to the level into one of the next.
void ComposeGemsUpTo(int level);

// Has a full bag recycle gems and pieces up to the levels that the player chose in the cave, before it overflows.
void RecycleWhenFull(Knapsack& bag);

}  // namespace biluo
