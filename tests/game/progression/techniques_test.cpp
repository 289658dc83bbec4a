/*
 * Checks how a technique is priced, paid for and raised, and which skills may then enter the fight
 * and immortal slots. Some tests call the rules directly on the player's record; others press the
 * learn button of the role page, where a click budget, messages and the save come into play. For
 * those, Open picks the technique and step size before Click, and scrolls in the bag pay for the
 * steps.
 */
#include "game/progression/techniques.h"

#include "engine/strings.h"
#include "game/core/load_config.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/progression/skill_slots.h"
#include "support/game_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

class TechniqueTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 59;  // at the cap, where paying with experience cannot raise the level
    for (int number = 1; number <= Player::kHeartCount; ++number) player().heart(number).use = true;
  }

  // The number counts from 1 but the list items from 0, so technique 8 is HeartItem (7). The step
  // names a button, such as 1, 10 or 100. The closing wait outlasts the click budget's second, so
  // the next click starts with a fresh one.
  void Open(int number, int step) {
    game.Press("DownFunction/Role");
    game.Press("UpFunction/FunctionBar_Role/Button (1)");
    game.Press("Role/TheHeart/HeartItem (" + std::to_string(number - 1) + ")");
    game.Press("Role/ShowHeart/" + std::to_string(step));
    game.Wait(1.1);
  }
  // Without a frame between the presses, so that the click budget is not renewed.
  void Click() { game.Find("Role/ShowHeart/Learn").button().Click(); }
};

TEST_F(TechniqueTest, TheCostFollowsTheTableAndThenTheMultiplier) {
  // The row is the level plus 2 until it stops at 1026: level 1023 reads row 1025. From there the
  // factor grows by 0.005 for each level past 1024, so 4096 gives 1 + 3072 * 0.005 = 16.36. At
  // 4097 the resulting 16.365 is also multiplied by 3.84, which makes 62.8416.
  const struct {
    int number;
    float level;
    int row;
    float LevelUp::*column;
    float factor;
  } cases[] = {{1, 0, 2, &LevelUp::book789, 1},
               {2, 1023, 1025, &LevelUp::book135, 1},
               {8, 1025, 1026, &LevelUp::book246, 1.005f},
               {9, 4096, 1026, &LevelUp::book9, 16.36f},
               {5, 4097, 1026, &LevelUp::book135, 62.8416f}};
  for (const auto& [number, level, row, column, factor] : cases) {
    Heart& technique = player().heart(number);
    technique.currentLevel = level;
    technique.maxLevel = 8192;
    PriceNextLevel(technique);
    EXPECT_FLOAT_EQ(technique.exp, Tables().FindLevel(row)->*column * factor) << level;
  }
}

// The causes pile up and the newest one decides the message, which fixes the order of the checks:
// in use, table row, highest level, then gold before experience. From line to line the scroll
// could pay, so the later refusals are not about money, and it must be left unspent.
TEST_F(TechniqueTest, ARefusedStepSaysWhyAndChangesNothing) {
  Heart& technique = player().heart1;
  const auto refusal = [&] {
    const float before = technique.currentLevel;
    EXPECT_FALSE(LevelUpTechnique(technique));
    EXPECT_EQ(technique.currentLevel, before);
    return game.Tip();
  };
  player().gold = player().exp = 0;
  EXPECT_THAT(refusal(), HasSubstr("金币不足"));
  player().gold = 1e9f;
  EXPECT_THAT(refusal(), HasSubstr("经验不足"));
  game.Give("心法直升卷", 1);
  technique.currentLevel = 4096;
  EXPECT_THAT(refusal(), HasSubstr("已经是最高等级"));
  Tables().levelup.Clear();
  EXPECT_THAT(refusal(), HasSubstr("此等级尚未开放"));
  technique.use = false;
  EXPECT_THAT(refusal(), HasSubstr("还没有学会此心法"));
  EXPECT_EQ(game.Count("心法直升卷"), 1);
}

TEST_F(TechniqueTest, AScrollPaysFirstUnlessItIsLocked) {
  player().gold = 100'000;
  player().exp = 10'000;
  game.Give("心法直升卷", 2);
  ASSERT_TRUE(LevelUpTechnique(player().heart1));
  EXPECT_EQ(player().gold, 100'000);
  Bag().FindItem("心法直升卷")->lockItem = true;
  ASSERT_TRUE(LevelUpTechnique(player().heart1));
  EXPECT_EQ(game.Count("心法直升卷"), 1);
  // The scroll has already raised the technique to 1, so this step is priced from row 1 + 2 = 3
  // and takes both gold and experience.
  EXPECT_EQ(player().gold, 100'000 - Tables().FindLevel(3)->book789gold);
  EXPECT_EQ(player().exp, 10'000 - Tables().FindLevel(3)->book789);
}

TEST_F(TechniqueTest, SkillsSlotsAndTheAllowanceFollowTheLevel) {
  // Three scrolls cover three steps: 189 to 190 first, then 306 to 307 and 308, where the
  // allowance goes from 19 to 20.
  game.Give("心法直升卷", 3);
  player().skill[4] = player().heart1.skill4;
  player().heart1.currentLevel = 189;
  LevelUpTechnique(player().heart1);
  EXPECT_EQ(player().skill[0].level, 20);
  EXPECT_EQ(player().skill[4].level, 19);

  player().heart5.skill2.use = true;
  player().heart5.currentLevel = 306;
  for (const int allowance : {19, 20}) {
    LevelUpTechnique(player().heart5);
    EXPECT_EQ(player().articlemaxlv, allowance);
  }
}

TEST_F(TechniqueTest, AHundredfoldPressGoesAsFarAsItCanAndThenRefuses) {
  player().gold = 0;
  game.Give("心法直升卷", 37);
  Open(1, 100);
  Click();
  EXPECT_EQ(player().heart1.currentLevel, 37);
  EXPECT_EQ(game.Tip(), "");
  Click();
  EXPECT_THAT(game.Tip(), HasSubstr("点击过快"));
  EXPECT_EQ(CountOf(game.BattleLog(), "已经提升至37级"), 1);

  // A refused press says so in its one roll tip; a single step also says why.
  game.Wait(1.1);
  Click();
  EXPECT_EQ(CountOf(game.BattleLog(), "已经提升至37级"), 2);
  game.Dismiss();
  Open(1, 1);
  Click();
  EXPECT_THAT(game.Tip(), HasSubstr("金币不足"));
  EXPECT_EQ(CountOf(game.BattleLog(), "已经提升至37级"), 3);
  EXPECT_EQ(player().heart1.currentLevel, 37);
}

// A single step tells its level, then saves; a press of many steps is quiet until it has saved, and then tells.
TEST_F(TechniqueTest, APressTellsTheLevelReachedAroundItsOneSave) {
  using testing::ElementsAre;
  game.Give("心法直升卷", 37);
  Open(1, 1);
  StepRecorder steps(game);
  Click();
  EXPECT_THAT(steps.all(),
              ElementsAre(Tip(testing::StartsWith("升级成功！")), RollTip(HasSubstr("已经提升至1级")), Save()));
  game.Dismiss();
  game.Wait(1.1);
  Open(1, 10);
  const size_t mark = steps.Mark();
  Click();
  EXPECT_THAT(steps.Since(mark), ElementsAre(Save(), RollTip(HasSubstr("已经提升至11级"))));
}

TEST_F(TechniqueTest, FourSinglePressesFitIntoASecond) {
  game.Give("心法直升卷", 10);
  Open(1, 1);
  // The fifth click meets a spent budget and is dropped; with ten scrolls in the bag, payment
  // cannot be what stops it.
  for (int press = 0; press < 5; ++press) Click();
  EXPECT_EQ(player().heart1.currentLevel, 4);
}

TEST_F(TechniqueTest, YinYangStopsAbove4096ForALowPlayer) {
  game.Give("心法直升卷", 300);
  player().heart8.currentLevel = 4096;
  player().heart8.maxLevel = 8192;
  Open(8, 100);
  Click();
  // The role level is checked per press, not per step: 4096 itself still passes, so the first
  // press ran its full hundred to 4196. The tip names the role level rather than fast clicking, so
  // this check comes before the click budget.
  Click();
  EXPECT_EQ(player().heart8.currentLevel, 4196);
  EXPECT_THAT(game.Tip(), HasSubstr("角色等级需要达到350"));
}

TEST_F(TechniqueTest, FightSlotsKeepTheirRules) {
  player().art = Art::TianShan;
  player().InitArt();
  player().heart2.skill1.use = true;
  EXPECT_FALSE(IsPositionOpen(player(), 5));
  EXPECT_TRUE(IsPositionOpen(player(), 7));
  // An open position is not enough, as equipping also asks whether the skill is learnt.
  // CheckFightSkill accepts the same position below, so it does not cover that condition.
  EXPECT_FALSE(EquipFightSkill(player(), 0, SkillAtPosition(player(), 7)));
  EXPECT_THAT(game.Tip(), HasSubstr("你还没有学会这个技能"));

  // These two entries set up clashes for the last loop: position 2 repeats the skill now in slot
  // 1, and position 29 meets its family through the name in slot 2.
  player().skill[1] = player().heart1.skill2;
  player().skill[2].nickName = "真·天罚";
  // The basic skill and the own sect's; a duplicate, another sect's privilege, another's skill, a passive, a family.
  for (const int position : {1, 7}) EXPECT_TRUE(CheckFightSkill(player(), SkillAtPosition(player(), position)));
  for (const int position : {2, 3, 5, 18, 29}) {
    EXPECT_FALSE(CheckFightSkill(player(), SkillAtPosition(player(), position))) << position;
  }
}

TEST_F(TechniqueTest, ImmortalSlotsTakeOneOfAFamily) {
  const auto equip = [&](int slot, const char* name) {
    Skill skill;
    skill.nickName = name;
    return EquipImmortalSkill(player(), slot, skill);
  };
  EXPECT_TRUE(equip(0, "仙法·治疗术"));
  EXPECT_FALSE(equip(1, "仙法·治疗术"));
  EXPECT_THAT(game.Tip(), HasSubstr("不能装备相同的技能"));
  // The relative stands in this very slot, yet replacing it directly is refused; another skill has
  // to take its place first.
  EXPECT_FALSE(equip(0, "仙法·圣疗术"));
  EXPECT_THAT(game.Tip(), HasSubstr("不能装备同类型的技能"));
  EXPECT_TRUE(equip(0, "基本剑术"));
  EXPECT_TRUE(equip(0, "仙法·圣疗术"));
}

}  // namespace
}  // namespace biluo
