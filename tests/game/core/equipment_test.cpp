/*
 * Checks how equipment is made and what it counts for: the dice and the grade settle stars and
 * affixes, the tables give the figures, and gems and blessing add to them. Ordinary pieces come
 * from CreatEquipment as separate values, while the hidden weapon, fashion, mount and artifact are
 * built straight into the shared player's slots. The tables are numbered, so an expected figure
 * shows its cell: 304 and 305 are neighbouring columns for level 37, and 103 comes from the row
 * for level 10.
 */
#include "engine/random.h"
#include "game/core/rule_test.h"
#include "game/items/special_slots.h"

namespace biluo {
namespace {

class EquipmentTest : public RuleTest {
 protected:
  void SetUp() override {
    RuleTest::SetUp();
    for (const char* asset : {"Config/Equipment", "Config/Special_Base", "Config/Special_Base2"})
      UseTable(asset, NumberedTable(32));
  }

  // Stars of -1 leave their number to the dice, and a quality of 0 leaves the factor to the piece.
  static Equipment Roll(int slot, int level, int grade = 1, bool god = false, int stars = -1, float quality = 0) {
    Equipment piece;
    piece.CreatEquipment(slot, level, "", grade, god, stars, quality);
    return piece;
  }
};

TEST_F(EquipmentTest, TheRollAndTheGradeGiveTheStars) {
  const struct {
    double roll;
    int grade, stars;
  } cases[] = {{15.9, 1, 9},
               {16, 1, 8},
               {4999, 1, 2},
               {5000, 1, 1},
               {ScriptedDice::kHighest, 5, 4},
               {ScriptedDice::kHighest, 3, 2}};
  for (const auto& [roll, grade, stars] : cases) {
    // The dice are not handed to Roll; they steer the random numbers while they exist, so they
    // need a name that keeps them alive through the call.
    const ScriptedDice dice{roll};
    EXPECT_EQ(CountOf(Roll(Slot::Ring, 37, grade).qualityName, "★"), stars) << roll;
  }
  EXPECT_EQ(Roll(Slot::Ring, 9).nickName, "空");
  EXPECT_THROW(Roll(Slot::Ring, 400), TableError);
}

TEST_F(EquipmentTest, GodPiecesKeepEveryAffix) {
  const float quality = 1.28f * 1.05f;
  const Equipment trousers = Roll(Slot::Trousers, 37, 600, true);
  EXPECT_EQ(trousers.nickName, "名3短裤");
  EXPECT_EQ(trousers.level, 600);
  // The factors stand in a different order from the next line because the comparison is exact and
  // float rounding depends on that order.
  EXPECT_EQ(trousers.intensifyDefence, quality * 1.26f * 304 * 1.67f);
  EXPECT_EQ(trousers.intensifyHp, 1.26f * 305 * quality * 1.67f);
  EXPECT_EQ(trousers.dodge, 313 * quality);
  EXPECT_EQ(trousers.healthPoint, 314 * quality);
  EXPECT_EQ(trousers.allPoint, 318 * quality);
  EXPECT_EQ(trousers.attack, 0);

  const Equipment necklace = Roll(Slot::Necklace, 37, 1, true);
  EXPECT_EQ(necklace.level, 38);
  EXPECT_EQ(necklace.baseDodge, 306);
  EXPECT_NE(necklace.id, trousers.id);
}

TEST_F(EquipmentTest, TheDrawKeepsItsNumberOfAffixesAndOneOfEachGroup) {
  for (const auto& [roll, kept] :
       {std::pair{0., 13u}, {1, 3}, {49, 3}, {50, 13}, {51, 4}, {6549, 8}, {9999, 12}, {10'000, 13}}) {
    const ScriptedDice dice{roll};
    std::vector<int> idle, stats, points = {14, 15, 16, 17, 18};
    Equipment::AssignAtt(true, idle, stats, points, false);
    // The first two lists go in empty and are filled by the draw. Of thirteen affixes a roll of 1
    // keeps three, one of each group.
    EXPECT_EQ(idle.size() + stats.size() + points.size(), kept) << roll;
    EXPECT_FALSE(idle.empty() || stats.empty() || points.empty());
  }
}

TEST_F(EquipmentTest, AWildQualityScalesOnlyTheBase) {
  const ScriptedDice dice{0, 1, 0, ScriptedDice::kHighest};
  const Equipment sword = Roll(Slot::Weapon, 10, 1, false, 9, 1.6f);
  EXPECT_EQ(sword.baseAttack, 103 * 4 * 1.6f * 1.67f);
  EXPECT_EQ(sword.attack, 108 * 0.7f);
}

TEST_F(EquipmentTest, GemsCountOnlyForAWornPiece) {
  Equipment& ring = Wear(Slot::Ring, 30);
  ring.allPoint = 10;
  player().E1hole[1] = {.nickName = "五级火防石", .hole1 = 100};
  player().heart9.currentLevel = 50;
  // The state passed in decides, not the slot: the ring is worn in both calls.
  ring.GetCe(ItemState::Knapsack);
  EXPECT_FLOAT_EQ(ring.ce, 116.6f);
  ring.GetCe(ItemState::OnBody);
  EXPECT_FLOAT_EQ(ring.ce, 116.6f + 456);
}

TEST_F(EquipmentTest, BlessingGrowsUpToLevel501) {
  const auto bonus = [](int blessing) {
    Equipment piece;
    piece.organ = blessing;
    return piece.GetOrgan();
  };
  EXPECT_FLOAT_EQ(bonus(2), 0.61f);
  EXPECT_FLOAT_EQ(bonus(10), 3.5f);
  // A difference of neighbours is the gain of a single level. Subtracting large floats loses
  // digits, hence the tolerance.
  EXPECT_NEAR(bonus(211) - bonus(210), 304.54, 0.002);
  EXPECT_NEAR(bonus(501) - bonus(500), 4650, 0.1);
  EXPECT_EQ(bonus(600), bonus(501));
  EXPECT_FLOAT_EQ(Equipment::GetAdder(100), 1.495f);
}

TEST_F(EquipmentTest, SpecialPiecesFollowTheirLevel) {
  const Equipment& weapon = player().equipmentlist[Slot::HiddenWeapon];
  BuildHiddenWeapon(player(), 9);
  EXPECT_FALSE(weapon.IsWorn());
  BuildHiddenWeapon(player(), 95);
  // The number after the plus counts tens and starts again at a hundred: 95 is +9 of one name, 101
  // is +0 of the next.
  EXPECT_EQ(weapon.nickName, "+9名2");
  EXPECT_EQ(weapon.hitRate, 1007 + 1009);
  BuildHiddenWeapon(player(), 101);
  EXPECT_EQ(weapon.nickName, "+0名3");
  EXPECT_EQ(weapon.dodge, 1106 + 101 * 0.011f * 1113);
  BuildFashion(player(), 100);
  EXPECT_EQ(player().equipmentlist[Slot::Fashion].maxHp, 2105 + 2112);
  for (const auto& [level, name] :
       {std::pair{90, "名22"}, {1000, "天河灵鹊"}, {2999, "烈火金刚"}, {100'150, "九州神龙"}}) {
    BuildMount(player(), level);
    EXPECT_EQ(player().equipmentlist[Slot::Mount].nickName, name);
  }

  player().artifact = 9;
  player().artifact2 = 1;
  BuildArtifact(player(), true);
  const Equipment& artifact = player().equipmentlist[Slot::Artifact];
  EXPECT_EQ(artifact.nickName, "+1名2");
  EXPECT_FLOAT_EQ(artifact.attack, 5.51f * 208);
  EXPECT_TRUE(artifact.IsWorn());
  // Wearing the artifact leaves the hidden weapon, last built at 101, not worn.
  EXPECT_FALSE(weapon.IsWorn());
}

}  // namespace
}  // namespace biluo
