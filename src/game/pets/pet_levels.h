// The levels of the 72 pets. A level costs pet food; copies only gate it and are never used up.
#pragma once

#include <cstdint>

#include "game/core/records/pet_records.h"

namespace biluo {

inline constexpr int kHighestPetLevel = 100;
inline constexpr int kCopiesPerPetLevel = 5;
inline constexpr int kFoodPerPetLevel = 10;

enum class PetStep { Raised, AtCap, Lacking };

// The copies beyond those that its levels so far needed.
int64_t SpareCopies(const Kennel1& kennel, int pet);
int64_t TotalPetLevels(const Kennel1& kennel);
// Raw pet food for a beginner; after many draws, the available food as last counted.
int PetFoodHeld(const Kennel1& kennel, const PetInfo& info);

PetStep RaisePet(Kennel1& kennel, int pet);
// Raises it as far as it goes. False when the food fell below the reserve that this asks for; the levels stand.
// `capped` counts the attempts that found it at the cap.
bool RaisePetQuickly(Kennel1& kennel, const PetInfo& info, int pet, int* capped = nullptr);
// Raises each in turn, from the first, with no reserve. True when any of them met the cap; `capped` counts them.
bool RaiseAllPets(Kennel1& kennel, int* capped = nullptr);

}  // namespace biluo
