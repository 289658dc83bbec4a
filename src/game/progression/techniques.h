// Learning and raising the nine techniques.
#pragma once

#include <optional>
#include <string>

#include "game/core/records/skill.h"
#include "game/core/refusal.h"

namespace biluo {

struct BasePlayer;
struct Player;

inline constexpr char kTechniqueNotLearned[] = "还没有学会此心法";

// Whether the player may learn the technique; without `check` it is learned. A refusal shows its tip.
bool LearnHeart(const BasePlayer& player, Heart& technique, bool check);
// Stores the next level's base cost in the technique's `exp` and `gold`.
void GetHeartExp(Heart& technique);
// Multiplies that cost for a high level.
void UpGrateHeart(Heart& technique);
// One level-up step of the current player's technique; false when it was refused, with its tip.
bool LevelUpTechnique(Heart& technique);
// Sets the levels by which a piece or item may exceed the player, from the fifth technique's second skill.
void SetArticleAllowance(Player& player);

// Stores the whole cost of the next level in the technique's `exp` and `gold`.
void PriceNextLevel(Heart& technique);

// Why the current player cannot have the next level; it changes nothing, not even the price shown.
std::optional<Refusal> LevelUpRefusal(const Heart& technique);

}  // namespace biluo
