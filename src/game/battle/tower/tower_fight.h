// The rule of a fight in the tower. It takes turns as the main fight does, but has its own odds, skills and factors.
#pragma once

#include "game/battle/fight.h"

namespace biluo {

float TowerHitChance(float hit, float dodge, float additional);
float TowerCritChance(float crit, float critResistance, float additional);

enum class Telling { Logged, Silent };

// Fights at most thirty rounds, both sides starting whole. It changes the player's `hp`, and what a skill takes from
// the monster's defence stays lost. `reversal`, the damage of the last blow survived, carries over from fight to fight.
FightResult TowerFight(BasePlayer& player, Monster& monster, float& reversal, Telling telling);

}  // namespace biluo
