/*
 * Holds the rules for raising pets, apart from any display. Both batch functions repeat RaisePet,
 * which alone changes levels and food, so its checks apply to every single step.
 */
#include "game/pets/pet_levels.h"

#include <numeric>

namespace biluo {
namespace {

constexpr int kAttemptsPerPet = 100;
constexpr int kQuickFoodReserve = 1000;
constexpr int kAvailableFoodFromDraw = 27'000;

}  // namespace

// Negative for a pet with fewer copies than its levels account for. The product is taken in 64
// bits.
int64_t SpareCopies(const Kennel1& kennel, int pet) {
  return kennel.p[pet] - int64_t{kCopiesPerPetLevel} * kennel.pl[pet];
}

// Skips element 0, which stands for pet food and not for a pet.
int64_t TotalPetLevels(const Kennel1& kennel) {
  return std::accumulate(kennel.pl.begin() + 1, kennel.pl.end(), int64_t{0});
}

int PetFoodHeld(const Kennel1& kennel, const PetInfo& info) {
  return info.kennel < kAvailableFoodFromDraw ? kennel.gl : kennel.sgl;
}

PetStep RaisePet(Kennel1& kennel, int pet) {
  if (kennel.pl[pet] >= kHighestPetLevel) return PetStep::AtCap;
  // Going from level 3 to 4 takes 15 + 5 = 20 copies in all, and level 100 takes 500.
  if (SpareCopies(kennel, pet) < kCopiesPerPetLevel || kennel.gl < kFoodPerPetLevel) return PetStep::Lacking;
  ++kennel.pl[pet];
  kennel.gl -= kFoodPerPetLevel;
  return PetStep::Raised;
}

bool RaisePetQuickly(Kennel1& kennel, const PetInfo& info, int pet, int* capped) {
  for (int attempt = 0; attempt < kAttemptsPerPet; ++attempt) {
    if (PetFoodHeld(kennel, info) < kQuickFoodReserve) return false;
    // Adds to the caller's count, which must therefore start at 0. A pet at level 98 with ample
    // material rises twice and meets the cap 98 times.
    if (RaisePet(kennel, pet) == PetStep::AtCap && capped) ++*capped;
  }
  return true;
}

bool RaiseAllPets(Kennel1& kennel, int* capped) {
  int metCap = 0;
  for (int pet = 1; pet <= kPetCount; ++pet) {
    PetStep step = PetStep::Raised;
    // Stops at the first step that fails. A pet raised from 0 to 100 uses up its attempts on
    // raises and is not counted as having met the cap.
    for (int attempt = 0; attempt < kAttemptsPerPet && step == PetStep::Raised; ++attempt) step = RaisePet(kennel, pet);
    metCap += step == PetStep::AtCap ? 1 : 0;
  }
  if (capped) *capped = metCap;
  return metCap > 0;
}

}  // namespace biluo
