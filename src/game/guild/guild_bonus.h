// What a guild gives its member's attributes.
#pragma once

#include <optional>
#include <string>

namespace biluo {

// The levels of the guild's buildings.
struct GangBuild {
  int Attack = 0, Defence = 0, HP = 0, EXP = 0, Money = 0, Hitrate = 0, Dodge = 0, Crit = 0, CritValue = 0;
  int Reduce = 0, FinalValue = 0, NoDie = 0, GreenFire = 0, BattleCry = 0;
};

struct GuildBonus {
  std::string name;
  GangBuild buildings;
  bool master = false;
  float postFactor = 1;  // on the all points of a member who is not the master
  int copyLV = 0;        // the level of the guild's boss
};

// The game has no guilds yet, so nobody is a member.
inline std::optional<GuildBonus> CurrentGuildBonus() { return std::nullopt; }

}  // namespace biluo
