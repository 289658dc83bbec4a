// Assist slots, each bought once and in any order, multiply the total pet bonus.
#pragma once

namespace biluo {

struct BasePlayer;

inline constexpr int kAssistSlots = 35;

// In 天晶石; slots count from 0.
int AssistSlotCost(int slot);
// False, and no change, unless the bag holds more than the cost.
bool BuyAssistSlot(BasePlayer& player, int slot);

}  // namespace biluo
