// The player's combat stats are never stored as such: they are rebuilt from everything else, in two stages.
// Every formula is in single precision, and the order of its operations is part of the result.
#pragma once

#include <optional>

#include "game/guild/guild_bonus.h"
#include "game/progression/combat_stats.h"

namespace biluo {

struct BasePlayer;
struct Item;
struct Player;

// What the calculation needs from outside the player's record.
struct AttributeInputs {
  std::optional<GuildBonus> guild;
  bool inHallOfFame = false;
  bool testBuild = false;
  float jadeCount = 0;                     // 古兰玉 in the bag
  std::optional<float> beastEssenceCount;  // 神兽精华, when the bag has a stack
};

// The lowest blessing among the worn main pieces; 0 when none is worn.
int ResonanceLevel(const BasePlayer& player);

// The factor of the best tiger-year tier owned.
float TigerYearFactor(const BasePlayer& player);

// The first stage: equipment, gems, suits and points make the stats.
void CalculatePointsAndBase(Player& player, const AttributeInputs& inputs);
// The second: the bonuses multiply them; then energy, hit points and combat power.
void ApplyBonuses(Player& player, const AttributeInputs& inputs);

// Adds a worn gem's value to its stat.
void AddGemStats(BasePlayer& player, const Item& gem);
// Sets `ce` and `ce2` from the stats.
void UpdateCombatPower(BasePlayer& player);

}  // namespace biluo
