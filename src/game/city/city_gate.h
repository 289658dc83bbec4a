// Who may enter the outer city, and what its doors ask of the player.
#pragma once

#include <optional>
#include <string_view>

#include "game/core/refusal.h"

namespace biluo {

struct BasePlayer;
struct Player;

// The text asset that tells a refused player what the city asks.
inline constexpr std::string_view kCityGateText = "T01";

// Opens for a guild member of enough power, tower floor, days and level. Before it decides it raises the two scores
// that a late-game character has outgrown: the wave score from the tower floor, the endless score from the level.
bool PassCityGate(Player& player, bool guildMember, bool enoughDays);

// Why a door of the city that asks for a level stays shut to the player; none when it opens.
std::optional<Refusal> CheckCityDoor(std::string_view door, const BasePlayer& player);

}  // namespace biluo
