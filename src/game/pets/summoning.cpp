/*
 * Turns spirit stones into pets and food by a running draw counter. SummonPets first works out all
 * draws from the counter as it stood, then pays, advances the counter and adds the winnings. The
 * additions saturate, so a full count stays at its limit.
 */
#include "game/pets/summoning.h"

#include "engine/containers.h"
#include "engine/numbers.h"
#include "engine/random.h"
#include "game/core/records/base_player.h"

namespace biluo {
namespace {

struct SummonTier {
  int every;  // draws
  int gate;   // the counter must have reached it, this draw included
  int firstPet, lastPet;
};

// From nine stars down; the first that fits wins.
constexpr SummonTier kTiers[] = {{2921, 150'000, 69, 72}, {1814, 120'000, 64, 68}, {1127, 90'000, 58, 63},
                                 {700, 60'000, 51, 57},   {435, 30'000, 43, 50},   {270, 10'000, 34, 42},
                                 {90, 5000, 24, 33},      {30, 1000, 13, 23},      {10, 0, 1, 12}};

struct SizeCounter {
  int draws;
  int PetInfo::*calls;
};

// Only calls of exactly these sizes are counted by size; any other size still adds to the draws
// and the calls.
constexpr SizeCounter kSizeCounters[] = {
    {10, &PetInfo::a1}, {100, &PetInfo::a2}, {1000, &PetInfo::a3}, {kLargestSummon, &PetInfo::a4}};

void CountCall(PetInfo& info, int draws) {
  info.kennel = SaturatingAdd(info.kennel, draws);
  info.kc = SaturatingAdd(info.kc, 1);
  for (const SizeCounter& size : kSizeCounters) {
    if (size.draws == draws) info.*size.calls = SaturatingAdd(info.*size.calls, 1);
  }
}

}  // namespace

// Counter 12,150 is a multiple of 270 and past the gate of 10,000, while the higher tiers are
// still gated, so it wins one of pets 34 to 42. Counter 0 divides by everything but passes only
// the last gate. Counter 7 fits no tier and gives food.
int DrawPet(int64_t counter) {
  const SummonTier* tier =
      FindIf(kTiers, [counter](const SummonTier& one) { return counter % one.every == 0 && counter + 1 >= one.gate; });
  return tier ? tier->lastPet - RandomIndex(tier->lastPet - tier->firstPet + 1) : 0;
}

std::optional<SummonTally> SummonPets(BasePlayer& player, int draws) {
  if (player.lingshi < draws) return std::nullopt;
  SummonTally tally{};
  // Numbers the draws from the stored counter, in 64 bits, so this must run before CountCall moves
  // it.
  for (int draw = 0; draw < draws; ++draw) ++tally[DrawPet(int64_t{player.mo.petinfo.kennel} + draw)];

  player.lingshi -= draws;
  CountCall(player.mo.petinfo, draws);
  Kennel1& kennel = player.mo.kenl;
  kennel.gl = SaturatingAdd(kennel.gl, tally[0]);
  for (int pet = 1; pet <= kPetCount; ++pet) kennel.p[pet] = SaturatingAdd(kennel.p[pet], tally[pet]);
  return tally;
}

}  // namespace biluo
