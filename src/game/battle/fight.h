// The rule of a fight: fighters and dice in, a log out. It shows nothing and pays nothing.
#pragma once

#include <optional>
#include <string>

#include "game/battle/fight_log.h"
#include "game/core/records/base_player.h"
#include "game/core/records/monster.h"

namespace biluo {

struct FightResult {
  bool won = false;
  std::string finishingSkill;  // of a won fight
  FightLog log;                // it opens with the announcement; a win's closing lines are left to the caller
};

// Fights to the end, both sides starting whole. It changes the player's `hp`, and the monster as the skills say.
FightResult Fight(BasePlayer& player, Monster& monster, int maxRounds);

// The rest is for the other engines of this shape too.

// Chances count in hundred-thousandths. One of 0/0 is no chance at all.
inline constexpr int kChanceScale = 100'000;
inline constexpr float kMaxChance = 95'000;
float CappedChance(float chance);
// "87.50%", and "95.00%(满)" at the cap.
std::string ChanceText(float chance);
float HitChance(float hit, float dodge, float additional);
float CritChance(float crit, float critResistance, float additional);

inline constexpr char kCritTag[] = "(<color=red>暴</color>)";
// The random factor of a blow.
float Spread();
float BaseDamage(float attack, float defence);

// What a skill adds to a blow from the player's body points, or from `reversal`, the last damage taken.
float ExtraDamage(const Skill& skill, const BasePlayer& player, float reversal);

struct Revival {
  enum class Kind { Undying, GreenFire };
  Kind kind;
  float hp;  // not held to the maximum

  // The addition to the attack's line. Only green fire mentions the hit points.
  std::string Announcement(const std::string& hpText) const;
};
// Tries the two revival skills for a player whom `damage` has felled.
std::optional<Revival> RollRevival(const BasePlayer& player, float damage);

// A number of the log: "9876", "6.71万", "1.2垓".
std::string DamageText(float number);

}  // namespace biluo
