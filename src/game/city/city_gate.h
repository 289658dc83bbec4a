// Who may enter the outer city, and what its doors ask of the player.
#pragma once

#include <optional>
#include <string_view>

namespace biluo {

struct Player;

// The text asset that tells a refused player what the city asks.
inline constexpr std::string_view kCityGateText = "T01";

// Opens for a guild member of enough power, tower floor, days and level. Before it decides it raises the two scores
// that a late-game character has outgrown: the wave score from the tower floor, the endless score from the level.
bool PassCityGate(Player& player, bool guildMember, bool enoughDays);

// A door of the city that asks for a level; `roll` also sends the refusal to the battle log.
struct CityDoorGate {
  std::string_view door;
  int level;
  std::string_view refusal;
  bool roll = false;
};
// None for a door that is always open.
std::optional<CityDoorGate> GateOfCityDoor(std::string_view door);

}  // namespace biluo
