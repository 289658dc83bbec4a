// What a guild gives its member's attributes.
#pragma once

#include <optional>
#include <string>

namespace biluo {

// The levels of the buildings that act on a member; a player outside any guild has them all at 0.
struct BuildingLevels {
  int Attack = 0, Defence = 0, HP = 0, EXP = 0, Money = 0, Hitrate = 0, Dodge = 0, Crit = 0, CritValue = 0;
  int Reduce = 0, FinalValue = 0, NoDie = 0, GreenFire = 0, BattleCry = 0;
};

struct GuildBonus {
  std::string name;
  BuildingLevels buildings;
  bool master = false;
  float postFactor = 1;  // on the all points of a member who is not a master
  std::string postLine;  // the role window's line for that post; empty without one
  int copyLV = 0;        // the level of the guild's boss
};

// The guild of the loaded document, when the player is one of its members.
std::optional<GuildBonus> CurrentGuildBonus();

}  // namespace biluo
