// What a gained level brings: its gifts, its pieces, the sect choice, the tips and the save.
#pragma once

#include <string_view>

namespace biluo {

struct Player;

// Runs on every level that the experience gains.
void FinishLevelUp(Player& player);
// Grants a level gift and keeps its line for the level's message, `tip`.
void GrantLevelGift(Player& player, std::string_view itemName, float amount);
// Opens the sect choice for a player without a sect.
void OfferSectChoice(Player& player);

}  // namespace biluo
