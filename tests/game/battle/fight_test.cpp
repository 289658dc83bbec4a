/*
 * Checks the fight arithmetic without a running game. ScriptedDice hands out the rolls in a fixed
 * order, and that order is part of what is tested: the player's blow rolls for the hit, takes the
 * kEven roll and then the critical one, while the monster's blow takes kEven last. A roll succeeds
 * when it is below the chance, so 9999 is a critical blow and 10000 is not. The later tests cover
 * the chances shown to the player and the roll that turns a monster into a stronger one.
 */
#include "game/battle/fight.h"

#include <gmock/gmock.h>

#include "engine/random.h"
#include "engine/rich_text.h"
#include "game/battle/opponents.h"
#include "game/battle/start_battle.h"

namespace biluo {
namespace {

using testing::HasSubstr;

// Rolls of the dice. Both sides hit with a chance of 95000 and strike critically with one of 10000.
constexpr double kHit = 0, kMiss = 95'000, kEven = 1, kCrit = 9'999, kNoCrit = 10'000;

class FightTest : public testing::Test {
 protected:
  // Both fighters get the same round figures, so a plain blow of 1000 against a defence of 200
  // takes 800.
  FightTest() {
    for (BaseRole* fighter : std::initializer_list<BaseRole*>{&player, &monster}) {
      fighter->attack = 1000;
      fighter->defence = 200;
      fighter->maxHp = 100'000;
      fighter->hitRate = fighter->crit = fighter->critRisistance = 100;
      fighter->critTime = 2;
    }
    player.finalHit = 1;
    player.speHitrate = player.speDodge = player.speCrit = 0;
    player.strongPoint = 100;
    player.healthPoint = 200;
    player.staminaPoint = 300;
    player.bodyPoint = 400;
    monster.nickName = "灰狼";
    monster.skill = "撕咬";
  }

  // Runs one fight and strips the markup, so expected lines can be written as plain words. The
  // fight works on the fixture's own player and monster, whose hp can be read afterwards.
  std::vector<std::string> Lines(int rounds) {
    const FightResult result = Fight(player, monster, rounds);
    std::vector<std::string> lines;
    for (const auto& line : result.log.lines()) lines.push_back(PlainText(line.text));
    return lines;
  }

  BasePlayer player;
  Monster monster;
};

TEST_F(FightTest, RoundsAlternateUntilTheLimit) {
  player.finalHit = 10;
  player.reduceHit = 0.5f;
  // Round 1 takes three rolls for the player's critical hit and one for the monster's miss; round
  // 2 takes one for the player's miss and three for the monster's critical hit. The monster's 800
  // is 1000 - 200, doubled by critTime and halved by reduceHit.
  const ScriptedDice dice{kHit, kEven, kCrit, kMiss, kMiss, kHit, kCrit, kEven};
  EXPECT_THAT(Lines(2), testing::ElementsAre("即将挑战 灰狼", "[1]你使出普通攻击对怪物造成1.70万点伤害(暴)",
                                             "[1]你闪避了怪物的攻击", "[2]你的攻击被怪物闪避了",
                                             "[2]怪物使用撕咬对你造成800点伤害(暴)", "灰狼说:跟你打太无聊啦", "灰狼"));
  // No roll may be left over: a missed blow uses one roll and a landed one three, which makes
  // eight.
  EXPECT_EQ(dice.remaining(), 0);
}

TEST_F(FightTest, SkillsShapeTheBlow) {
  // At level 10 the level bonus makes the attack 1500.
  const std::pair<const char*, float> damages[] = {{"破坏", 1300},
                                                   {"元素之力", 800},
                                                   {"土流大河", 300},
                                                   {"炎龙无双", 5800},
                                                   {"断浪龙印", 39'208},
                                                   {"醉仙神剑", 23'656},
                                                   {"摧心魔咒", 3863.6f},
                                                   {"飞雪龙闪", 13'564},
                                                   {"圣火圣隐", 7660},
                                                   {"星澜一掷", 1900},
                                                   {"摩诃无量", 1320},
                                                   {"北冥神功", 2237.5f},
                                                   {"化功大法", 4500 + 1300},
                                                   {"天罚", 12'000 + 1300},
                                                   {"真·天罚", 12'000 + 1300},
                                                   {"越战越勇", 1300}};
  // Fight writes to the monster it is given, so each skill gets a new copy and no case inherits
  // the damage of the one before.
  const Monster fresh = monster;
  for (const auto& [name, damage] : damages) {
    monster = fresh;
    player.skill[0] = {.nickName = name, .level = 10};
    const ScriptedDice dice{kHit, kEven, kNoCrit, kMiss};
    Fight(player, monster, 1);
    EXPECT_NEAR(monster.maxHp - monster.hp, damage, 0.05) << name;
  }
}

TEST_F(FightTest, LaterRoundsDependOnEarlierOnes) {
  monster.maxHp = 20'000;
  player.skill[1] = {.nickName = "斗转星移", .level = 2};
  player.skill[2] = {.nickName = "越战越勇", .level = 0};
  player.skill[3] = {.nickName = "即死魔法"};
  // Each round uses the skill slot of its turn. In round 1 the player misses and takes 800. Round
  // 2 gives that 800 back times level 2 times 7, plus a blow of 1100 - 200 = 900. Round 3, at
  // level 0, deals 800 times the round number. In round 4 the final roll of 12 lets the last skill
  // succeed, which takes ten times the monster's maxHp of 20000.
  const ScriptedDice dice{kMiss, kHit,  kNoCrit, kEven, kHit, kEven, kNoCrit, kMiss,
                          kHit,  kEven, kNoCrit, kMiss, kHit, kEven, kNoCrit, 12};
  const FightResult result = Fight(player, monster, 30);
  const auto& lines = result.log.lines();
  // The opening line and seven blows: round 4 ends with the player's blow, long before the limit
  // of 30.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_FLOAT_EQ(lines[3].hp, 20'000 - (800 * 2 * 7 + 900));
  EXPECT_FLOAT_EQ(lines[5].hp, lines[3].hp - 3 * 800);
  EXPECT_FLOAT_EQ(lines[7].hp, lines[5].hp - 200'000);
  EXPECT_TRUE(result.won);
  EXPECT_EQ(result.finishingSkill, "即死魔法");
}

TEST_F(FightTest, RevivalsAreTriedInOrderAndNotCapped) {
  player.maxHp = 100;
  player.heart9.use = player.heart9.skill1.use = player.heart6.use = player.heart6.skill2.use = true;
  player.heart9.currentLevel = 200;  // 1800 in 10000
  player.heart7.currentLevel = 50;   // 200 in 10000
  // The monster's 800 takes the player from 100 to -700. A roll of 1799 is below 1800 and revives
  // with 120. At 1800 that fails and the second roll decides: 199 restores 800, far above the
  // maxHp of 100, while 200 leaves the defeat standing.
  const struct {
    double undying, greenFire;
    float hp;
    const char* text;
  } cases[] = {{1799, 0, 120, "不死之身"}, {1800, 199, 800, "生命恢复800"}, {1800, 200, -700, "你被灰狼击败"}};
  for (const auto& [undying, greenFire, hp, text] : cases) {
    const ScriptedDice dice{kMiss, kHit, kNoCrit, kEven, undying, greenFire};
    EXPECT_THAT(Lines(1), testing::Contains(HasSubstr(text)));
    EXPECT_FLOAT_EQ(player.hp, hp);
  }
}

// Zero against zero must show 0.00% and not the result of a division by zero, and 95% is the
// ceiling, marked as full. DamageText keeps 10000 in digits, while larger amounts are shortened,
// as 17000 was to 1.70万.
TEST(ChanceTest, ChancesAreCappedAndNeverUndefined) {
  EXPECT_EQ(StartBattle::ISHitPercont(100, 0, 0, false), "95.00%(满)");
  EXPECT_EQ(StartBattle::ISHitPercont(161, 100, -10'000, true), "60.00%");
  EXPECT_EQ(StartBattle::ISHitPercont(0, 0, 5000, false), "0.00%");
  EXPECT_EQ(StartBattle::ISCritPercent(0, 0, 0), "0.00%");
  EXPECT_EQ(DamageText(10'000), "10000");
  EXPECT_EQ(DamageText(2.5e20f), "2.5垓");
}

// The rows with rank 0 sit on both sides of the band edges: 26 and 27, 134 and 135, 194 and 195.
// Attack starts at 1, so the expected figure shows the boost directly, and names that do not
// concern attack leave it at 1. RollLord returns true just for the rows with a rank above 0.
TEST(LordTest, TheRollPicksValueAndTier) {
  const struct {
    double roll, rank;
    const char* name;
    float attack;
  } cases[] = {{26, 0, "[攻]", 6},
               {27, 0, "[防]", 1},
               {134, 0, "[经]", 1},
               {135, 0, "【攻】", 7.5f},
               {194, 0, "[强经]", 1},
               {195, 0, "【强攻】", 11.65f},
               {200, 0, "", 1},
               {466, 12, "[精英]", 6},
               {240, 9, "【神赐】", 11.65f},
               {300, 34, "[神赐]", 9.75f},
               {390, 51, "【精英】", 7.5f}};
  for (const auto& [roll, rank, name, attack] : cases) {
    Monster monster;
    monster.nickName = "";
    monster.attack = 1;
    const ScriptedDice dice{roll, rank};
    EXPECT_EQ(RollLord(monster, 31), rank > 0);
    EXPECT_EQ(monster.nickName, name);
    EXPECT_FLOAT_EQ(monster.attack, attack) << roll;
  }
}

}  // namespace
}  // namespace biluo
