// A sweep settles many fights of one stage at once.
#pragma once

#include <optional>
#include <string>

#include "engine/sequence.h"
#include "game/battle/drops.h"
#include "game/battle/opponents.h"
#include "game/core/refusal.h"

namespace biluo {

struct BasePlayer;
struct Player;

inline constexpr float kLowestSweepLevel = 25;
inline constexpr float kDungeonSweepEnergy = 1200;  // also what the player must have to begin any sweep

// The terms on which a stage can be swept. They hold for that stage alone.
struct SweepOffer {
  const Map* stage = nullptr;
  float singleforce = 0;  // energy for a fight, or for all the waves of a dungeon
  int proposed = 0;
  std::optional<Refusal> refusal;  // when there are no terms
};

struct Spoils {
  float gold = 0, exp = 0;  // before the player's multipliers
};

// From 0 to 9, by ten trial fights and how unscathed they leave the player.
float SweepScore(Player& player, const Map& stage, int maxRounds);
SweepOffer OfferSweep(Player& player, const Map& stage, int maxRounds);
// The offer for a dungeon or secret realm, with no check made and no count proposed.
SweepOffer FixedTerms(const Map& stage);
std::optional<Refusal> SweepRefusal(BasePlayer& player, const SweepOffer& offer, int fights);

// Rolls the drops of so many fights against all of `waves`; an ordinary stage pauses between batches. However it
// ends, every fight is rolled and every drop granted.
Sequence ClearUpLevel(DropScene scene, Waves waves, int fights);

// The wave stages are swept without a roll, one try of each, for fixed rewards (wave_rewards.cpp).
void GrantWaveStageRewards(Player& player, const std::vector<int>& stageNumbers);

}  // namespace biluo
