/*
 * Counts the food that tempering can spend, afresh from the records and without changing them.
 */
#include "game/pets/tempering.h"

#include "engine/numbers.h"
#include "game/pets/pet_levels.h"
#include "game/pets/pet_table.h"

namespace biluo {

int AvailablePetFood(const Kennel1& kennel, const LianTiList& tempering) {
  int64_t food = kennel.gl;
  for (int pet = 1; pet <= kPetCount; ++pet) {
    if (kennel.pl[pet] < kHighestPetLevel) continue;
    // With 503 copies of pet 72 at the cap, 3 are surplus and bring 3 * 2^9 = 1536 food.
    const int64_t surplus = int64_t{kennel.p[pet]} - kCopiesPerPetLevel * kHighestPetLevel;
    food += surplus * (1 << pet_table::GetStarNo(pet));
  }
  for (const LianTi& entry : tempering) food -= int64_t{kFoodPerTempering} * entry.lv;
  return ToInt(food);
}

}  // namespace biluo
