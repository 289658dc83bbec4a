/*
 * Calls the pet rules directly on hand-filled records, with no window open, and checks the exact
 * boundaries of each. Summoning fills the copies p and the food gl of a Kennel1, raising turns
 * them into levels pl, and tempering draws on the same food. The draw counter in PetInfo decides
 * both what is drawn and which reserve a quick run respects.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/random.h"
#include "game/core/records/player.h"
#include "game/pets/cultivation.h"
#include "game/pets/pet_levels.h"
#include "game/pets/summoning.h"
#include "game/pets/tempering.h"

namespace biluo {
namespace {

constexpr int kMostInt = std::numeric_limits<int>::max();

TEST(Summoning, TheCounterDecidesTheTierAndTheDiceThePet) {
  // Two zeros mean that no pet is drawn. A larger counter need not mean a better tier: 59'500
  // draws from 1 to 12 although 30'015 already reached 43 to 50.
  const struct {
    int counter, highest, lowest;
  } draws[] = {{9, 0, 0},         {10, 12, 1},      {990, 12, 1},      {1020, 23, 13},   {4950, 23, 13},
               {5040, 33, 24},    {9990, 33, 24},   {10'260, 42, 34},  {29'145, 0, 0},   {30'015, 50, 43},
               {59'500, 12, 1},   {60'200, 57, 51}, {89'033, 0, 0},    {90'160, 63, 58}, {119'724, 0, 0},
               {121'538, 68, 64}, {148'971, 0, 0},  {151'892, 72, 69}, {292'100, 72, 69}};
  for (const auto& [counter, highest, lowest] : draws) {
    // The two rolls are used up in order, and the lowest roll must give the highest pet.
    const ScriptedDice dice{ScriptedDice::kLowest, ScriptedDice::kHighest};
    EXPECT_EQ(DrawPet(counter), highest) << counter;
    EXPECT_EQ(DrawPet(counter), lowest) << counter;
  }
}

TEST(Summoning, CountersStopAtTheirEnd) {
  Player player;
  player.lingshi = kLargestSummon;
  Kennel1& kennel = player.mo.kenl;
  PetInfo& info = player.mo.petinfo;
  kennel.p.fill(kMostInt);
  kennel.gl = info.kennel = info.kc = info.a4 = kMostInt;
  ASSERT_TRUE(SummonPets(player, kLargestSummon));
  for (const int counter : {kennel.gl, kennel.p[1], info.kennel, info.kc, info.a4}) EXPECT_EQ(counter, kMostInt);
}

TEST(PetLevels, AStepNeedsFiveSpareCopiesAndTenFood) {
  // Reaching level n needs 5 * n copies, so 99 to 100 needs 500. The copies are kept; only the
  // food is spent.
  const struct {
    int level, copies, food;
    PetStep step;
  } cases[] = {{0, 5, 10, PetStep::Raised},     {0, 4, 10, PetStep::Lacking},   {0, 5, 9, PetStep::Lacking},
               {99, 499, 50, PetStep::Lacking}, {99, 500, 50, PetStep::Raised}, {100, 999, 50, PetStep::AtCap}};
  for (const auto& [level, copies, food, step] : cases) {
    Kennel1 kennel;
    kennel.pl[7] = level;
    kennel.p[7] = copies;
    kennel.gl = food;
    EXPECT_EQ(RaisePet(kennel, 7), step);
    EXPECT_EQ(kennel.pl[7], level + (step == PetStep::Raised));
    EXPECT_EQ(kennel.gl, step == PetStep::Raised ? food - 10 : food);
    EXPECT_EQ(kennel.p[7], copies);
  }
}

TEST(PetLevels, TheQuickRunKeepsAReserveOfThePoolThatTheCounterChooses) {
  // Below 27'000 draws, gl must hold 1000 before each step: 1500 allows 50 steps down to 1000 and
  // one more to 990, so 51. From 27'000 on, sgl is tested instead.
  const struct {
    int draws, food, available, levels;
    bool finished;
  } cases[] = {{26'999, 1500, 0, 51, false},
               {26'999, 999, 5000, 0, false},
               {26'999, 1990, 0, 100, true},
               {27'000, 30, 1000, 3, true},
               {27'000, 5000, 999, 0, false}};
  for (const auto& [draws, food, available, levels, finished] : cases) {
    Kennel1 kennel;
    kennel.p[1] = 500;
    kennel.gl = food;
    kennel.sgl = available;
    PetInfo info;
    info.kennel = draws;
    EXPECT_EQ(RaisePetQuickly(kennel, info, 1), finished);
    EXPECT_EQ(kennel.pl[1], levels);
  }
}

TEST(PetLevels, OneKeySkipsNoPetAndSpendsFromTheFirst) {
  Kennel1 kennel;
  kennel.p[1] = kennel.p[2] = kennel.p[4] = kennel.p[5] = 500;
  kennel.pl[1] = 1;  // meets the cap on its very last attempt
  // 990 takes pet 1 from 1 to 100, 1000 takes pet 2 to 100, and 35 gives pet 4 three levels. Pet 3
  // has no copies.
  kennel.gl = 990 + 1000 + 35;
  EXPECT_TRUE(RaiseAllPets(kennel));
  EXPECT_EQ(std::vector(&kennel.pl[1], &kennel.pl[6]), (std::vector{100, 100, 0, 3, 0}));
  EXPECT_EQ(kennel.gl, 5);
}

TEST(CultivatedPet, GainsOneLevelAtATimeAndOnlyAboveTheNeed) {
  PetInfo info;
  info.petExp = 5e9f;
  cultivation::LevelUP(info);
  EXPECT_EQ(info.petLV, 1);
  info.petExp = 1e12f;
  cultivation::LevelUP(info);
  EXPECT_EQ(info.petLV, 2);
  EXPECT_EQ(info.petExp, 1e12f - 5e9f);

  // The need is 5e9 times the level up to 100 and stays flat above it.
  for (const auto& [level, need] : {std::pair{10, 5e10f}, {100, 5e11f}, {101, 5e11f}, {kMostInt, 5e11f}}) {
    info.petLV = level;
    EXPECT_EQ(cultivation::GetPetInfo(info), need);
  }
}

TEST(Tempering, FoodCountsTheSurplusOfFullPetsByStar) {
  Kennel1 kennel;
  LianTiList tempering = NewLianTiList();
  kennel.gl = 7;
  kennel.p[1] = kennel.p[71] = kennel.p[72] = 600;
  kennel.pl[1] = kennel.pl[72] = 100;
  kennel.pl[71] = 99;
  // Only copies beyond 500 of pets at level 100 count: 100 * 2 for pet 1 and 100 * 512 for pet 72.
  EXPECT_EQ(AvailablePetFood(kennel, tempering), 7 + 200 + 51'200);
  tempering[0].lv = 50;
  tempering[7].lv = 2;
  // 52 tempering levels at 1000 food each: 51'407 - 52'000.
  EXPECT_EQ(AvailablePetFood(kennel, tempering), -593);
  kennel.p[72] = kMostInt;
  EXPECT_EQ(AvailablePetFood(kennel, tempering), kMostInt);
}

}  // namespace
}  // namespace biluo
