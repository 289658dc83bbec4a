// Summoning: a spirit stone a draw. The draw counter decides the star, and only the pet within it is left to chance.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/core/records/pet_records.h"

namespace biluo {

struct BasePlayer;

inline constexpr int kLargestSummon = 10'000;

// How often each pet number was drawn; number 0 is pet food.
using SummonTally = std::array<int, kPetCount + 1>;

// The pet number won by the draw that finds the counter at `counter`.
int DrawPet(int64_t counter);
// Pays for the draws and adds what they win. Nothing, and no change, without enough spirit stones.
std::optional<SummonTally> SummonPets(BasePlayer& player, int draws);

}  // namespace biluo
