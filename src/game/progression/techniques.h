// Learning and raising the nine techniques. Most of these rules are operations of Heart and of the player.
#pragma once

#include <optional>
#include <string>

#include "game/core/records/player.h"
#include "game/core/refusal.h"

namespace biluo {

inline constexpr char kTechniqueNotLearned[] = "还没有学会此心法";

// Stores the whole cost of the next level in the technique's `exp` and `gold`.
void PriceNextLevel(Heart& technique);

// Why the current player cannot have the next level; it changes nothing, not even the price shown.
std::optional<Refusal> LevelUpRefusal(const Heart& technique);

}  // namespace biluo
