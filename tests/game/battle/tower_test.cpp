/*
 * Checks the tower at two levels. TowerFightTest calls TowerFight directly on a hero and a monster
 * built by hand, with ScriptedDice fixing the draws, so that damage, misses and revival come out
 * as exact figures. TowerTest presses the buttons of the running game's panel instead, and reads
 * the outcome from the player's sky, skycount and oneSky, from the fight log's text and from the
 * order of tips and saves that StepRecorder kept. The automatic sweep runs in timed batches and
 * holds saves through QuietBatch, so its tests wait out the batches and then check that the hold
 * is gone.
 */
#include "engine/random.h"
#include "engine/strings.h"
#include "game/battle/tower/out_field.h"
#include "game/battle/tower/tower_fight.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/player.h"
#include "game/ui/ui_manager.h"
#include "support/game_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

// The draws of a plain hit: its roll, its spread and its crit roll.
constexpr double kHit = 0, kEven = 1, kNoCrit = 99'999, kCrit = 0, kMiss = 99'999;

class TowerFightTest : public testing::Test {
 protected:
  TowerFightTest() {
    hero.attack = 1000, hero.maxHp = 1000, hero.hitRate = hero.crit = hero.finalHit = 1;
    hero.defence = hero.dodge = hero.reduceHit = 0;
    // One hit point means that the first blow that lands ends the fight, so a script needs draws
    // for few rounds.
    monster.maxHp = 1, monster.defence = 100, monster.hitRate = monster.critRisistance = 1;
  }
  // The fight works on the fixture's own hero, monster and reversal, so a test reads the outcome
  // from them after the call, and what one run leaves there is still there for the next.
  FightResult Run() { return TowerFight(hero, monster, reversal, Telling::Logged); }

  Player hero;
  Monster monster;
  float reversal = 0;
};

TEST_F(TowerFightTest, SkillsShapeTheFirstBlow) {
  // The last term of a damage is the monster's defence of 100. 星澜一掷 takes off only half of it, 50,
  // and 斗转星移 nothing. The critical case is four times the plain one, with critTime at 5.
  const struct {
    const char* skill;
    int level;
    double critRoll;
    float damage;  // before the tower's factor of 12
  } cases[] = {{"普通攻击", 10, kNoCrit, 50 + 2050 - 100},   {"普通攻击", 10, kCrit, 2000 * 4},
               {"炎龙无双", 100, kNoCrit, 250 + 2500 - 100}, {"上苍之怒", 5, kNoCrit, 180 + 500 - 100},
               {"鬼雾水刃", 20, kNoCrit, 50 + 5000 - 100},   {"元素之力", 2, kNoCrit, 45'050 + 1000 - 100},
               {"星澜一掷", 10, kNoCrit, 50 + 2000 - 50},    {"斗转星移", 10, kNoCrit, 700 + 2000}};
  hero.art = Art::GaiBang;
  hero.critTime = 5;
  reversal = 10;
  for (const auto& test : cases) {
    hero.skill[0] = {.nickName = test.skill, .level = test.level};
    // Set again for each case, so that a defence changed during one fight cannot reach the next.
    // The monster's hp is not reset here: it is below zero after a win, and the next case holds
    // only because the fight starts again from maxHp.
    monster.defence = 100;
    const ScriptedDice dice{kHit, kEven, test.critRoll};
    EXPECT_TRUE(Run().won);
    // The blow is taken off in full, past zero, so 1 - hp gives it back. The first case deals 50 +
    // 2050 - 100 = 2000, times 12 is 24'000, and hp ends at -23'999.
    EXPECT_NEAR(1 - monster.hp, test.damage * 12, 0.1) << test.skill;
  }
}

TEST_F(TowerFightTest, AChanceEqualToTheDrawHits) {
  const ScriptedDice dice{95'001, kMiss, 95'000, kEven, kNoCrit};
  const FightResult result = Run();
  EXPECT_EQ(result.log.lines()[0].text, "[1]你的攻击被怪物闪避了");
  EXPECT_THAT(result.log.lines()[2].text, HasSubstr("[2]你使出"));
}

TEST_F(TowerFightTest, ThirtyUndecidedRoundsAreALoss) {
  ScriptedDice dice{kMiss};
  dice.RepeatLast();
  const FightResult result = Run();
  EXPECT_FALSE(result.won);
  ASSERT_EQ(result.log.lines().size(), 62u);
  EXPECT_THAT(result.log.lines()[60].text, HasSubstr("跟你打太无聊啦"));
}

TEST_F(TowerFightTest, GreenFireRevivesWithNoMoreThanFullLife) {
  hero.heart6.use = hero.heart6.skill2.use = true;
  monster.attack = 500;
  // The hero misses, then the monster's blow takes three draws, its crit roll before its spread.
  // The 0 lets the revival happen, and the last three draws are the hero's blow that ends the
  // fight.
  const ScriptedDice dice{kMiss, kHit, kNoCrit, kEven, 0, kHit, kEven, kNoCrit};
  EXPECT_THAT(Run().log.lines()[1].text, HasSubstr("生命恢复3000点"));
  // The log and reversal both take the full 3000, while hp stops at maxHp, 1000.
  EXPECT_EQ(hero.hp, 1000);
  EXPECT_EQ(reversal, 3000);
}

TEST(TowerFloorsTest, TheStepGrowsWithTheHeight) {
  // The pairs stand on both sides of each threshold. A win adds 5 up to floor 1'000, 101 up to
  // 10'000, 501 up to 1'000'000 and 10'001 beyond, and the threshold itself still takes the
  // smaller step.
  const std::pair<int, int> steps[] = {{1'000, 1'005},   {1'001, 1'102},         {10'000, 10'101},
                                       {10'001, 10'502}, {1'000'000, 1'000'501}, {1'000'001, 1'010'002}};
  for (const auto& [from, to] : steps) EXPECT_EQ(FloorAfterWin(from), to);
}

class TowerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 180;
    Open();
  }
  void Open() { game.Press("UpFunction/FunctionBar_Fight/Button (6)"); }
  void Press(const std::string& path) { game.Press("Fight/OutField/" + path); }
  // The button only asks for confirmation; the sweep starts when the tip is accepted.
  void StartAutoSweep() {
    Press("AutoQuick");
    game.Press("@tip/Return");
  }
  // Until the attributes are next recomputed.
  static void BeMighty() { player().attack = player().maxHp = player().hitRate = 1e30f; }
};

TEST_F(TowerTest, MonstersGrowSteeplyPastTheirThresholds) {
  const TowerBestiary bestiary;
  player().lxc = 0.999f;
  const Monster gentle = bestiary.GetMonster(350'000, player()), steep = bestiary.GetMonster(400'000, player());
  EXPECT_FLOAT_EQ(gentle.attack, 3.5e10f);
  EXPECT_FLOAT_EQ(gentle.maxHp, 526 * 3.5e15f);
  EXPECT_NEAR(gentle.critRisistance, 8750, 1);
  // From floor 350'000 to 400'000 the attack goes from 3.5e10 to 1.056e12, some thirty times as
  // much for a seventh more floors.
  EXPECT_FLOAT_EQ(steep.attack, 880'000 * 12e5f);
  EXPECT_FLOAT_EQ(steep.dodge, 233 * 400'000 * 6300.f);
  // Floor 1 is asked for while the player stands past 5'000'000, so this hit rate goes with the
  // player's own sky and not with the floor passed in.
  player().sky = 5'000'001;
  EXPECT_FLOAT_EQ(bestiary.GetMonster(1, player()).hitRate, 3.4e7f);
}

TEST_F(TowerTest, OneTryClimbsUntilTheViewIsClosed) {
  // The same skill fills the whole array, so it does not matter which slot strikes.
  player().skill.fill({.nickName = "元素之力", .level = 100'000'000});
  ScriptedDice dice{kHit};
  dice.RepeatLast();
  Press("Challenge");
  EXPECT_EQ(player().sky, 6);
  game.Dismiss();
  // The first win led from floor 1 to 6. Two more follow without another press, to 11 and 16, and
  // skycount still loses only one try for the three.
  ASSERT_TRUE(game.WaitUntil([] { return player().sky == 16; }));
  game.Wait(0.1);
  EXPECT_THAT(game.TextAt("Fight/OutField/BGClick/FightLog/Viewport/Content"), testing::StartsWith("云无涯对着"));
  Press("BGClick/Return2");
  // Leaves time for a further win to show, had closing the view not ended the climb.
  game.Wait(2);
  EXPECT_EQ(player().sky, 16);
  EXPECT_EQ(player().skycount, 9);

  // A jump to 20 is won and steps on to 25, while 48999999 leaves the player on 16. Both cost a
  // try, which takes skycount from 9 to 7.
  for (const auto& [jump, floor] : {std::pair{"48999999", 16}, std::pair{"20", 25}}) {
    Press("Quick2");
    game.Type("JumpLV/InputField", jump);
    game.Press("JumpLV/Return");
    game.Dismiss();
    Press("BGClick/Return2");
    EXPECT_EQ(player().sky, floor) << jump;
  }
  EXPECT_EQ(player().skycount, 7);
}

// A challenge spends its try before its fight can be refused. A quick sweep asks the holding cap of each of its
// fights, and the automatic sweep leaves its refusal to its batches, after its try was spent.
TEST_F(TowerTest, ARefusedFightHasSpentItsTry) {
  using testing::ElementsAre;
  using testing::ElementsAreArray;
  using Steps = std::vector<testing::Matcher<const GameStep&>>;
  constexpr char kOverTheCap[] = "青椒肉丝数量超过30000，不能继续战斗", kCleared[] = "恭喜你！通天塔已经通关";
  constexpr char kSwept[] = "扫荡结束，当前为通天塔1层";
  const auto triesLeft = [](int tries) { return Tip(Cat("今日挑战次数剩余", tries, "次\n签到后可重置")); };
  // The automatic list is copied here, before the quick sweep's ending is added, because the two
  // share only the refused fights.
  Steps quick(kFightsPerSweep, Tip(kOverTheCap)), automatic = quick;
  for (const auto& step : {Save(), Tip(kSwept), RollTip(kSwept)}) quick.push_back(step);
  // The first batch's save is held; the second finds no win in the first, and refuses with a save.
  for (const auto& step : {Tip(kSwept), RollTip(kSwept), Tip(HasSubstr("不满足扫荡条件")), Save()})
    automatic.push_back(step);
  // The bag is over the cap in all four cases, but level 400 is not refused for it, and so gets as
  // far as the top floor's message. That message comes with tries at 0, although the tip before it
  // still counted 9.
  const struct {
    const char* button;
    int level, floor, tries;  // the tries left after the press
    testing::Matcher<std::vector<GameStep>> steps;
  } cases[] = {
      {"Challenge", 401, 1, 9, ElementsAre(triesLeft(9), Tip(kOverTheCap))},
      {"Challenge", 400, kTopFloor, 0, ElementsAre(triesLeft(9), Tip(kCleared))},
      {"Quick", 401, 1, 10, ElementsAreArray(quick)},
      {"AutoQuick", 401, 1, 9, ElementsAreArray(automatic)},
  };
  game.Give("青椒肉丝", 30'001);
  StepRecorder steps(game);
  for (const auto& test : cases) {
    SCOPED_TRACE(test.button);
    player().level = static_cast<float>(test.level);
    player().sky = test.floor;
    player().skycount = 10;
    // High enough for the quick sweep to start; with 29 it would be turned down before its first
    // fight, as SweepsTellAndSaveInTurn shows.
    player().oneSky = 50;
    const bool automated = std::string_view(test.button) == "AutoQuick";
    // Pressed before the mark, so that the confirmation tip stays out of the steps compared below.
    if (automated) Press(test.button);
    const size_t mark = steps.Mark();
    automated ? game.Press("@tip/Return") : Press(test.button);
    // Batches come 0.2 seconds apart, so half a second also takes in the second batch, the one
    // that refuses and saves.
    game.Wait(0.5);
    EXPECT_THAT(steps.Since(mark), test.steps);
    EXPECT_EQ(player().skycount, test.tries);
    EXPECT_EQ(player().sky, test.floor);
    game.Dismiss();
  }
  // The hold is shared by the whole game. A refused sweep that kept it would stop the saves of
  // whatever ran next.
  EXPECT_FALSE(QuietBatch::HoldsSaves());
}

TEST_F(TowerTest, TheTemplePaysOnceADayAndEveryWinRaisesTheFloor) {
  BeMighty();
  const int64_t stones = game.Count("玄星石");
  Press("Temple");
  Press("Temple/Image/TemplePre (2)");
  // The first visit pays and the second says that the day's reward is taken, yet both wins raise
  // the floor, from 1 to 6 to 11. Temple fights leave skycount at 10.
  for (const char* line : {"玄星石</color>*20", "今日已经领取过奖励"}) {
    Press("Temple/Image/Fight");
    game.Wait(3);
    EXPECT_THAT(game.TextAt("Fight/OutField/BGClick/FightLog/Viewport/Content"), HasSubstr(line));
    Press("BGClick/Return2");
    // The first win has the attributes recomputed, which would leave the second fight without the
    // strength.
    BeMighty();
  }
  EXPECT_EQ(game.Count("玄星石"), stones + 20);
  EXPECT_EQ(player().log.hhr, std::vector{252});
  EXPECT_EQ(player().sky, 11);
  EXPECT_EQ(player().skycount, 10);
}

// A sweep saves, then tells where it stopped; a refused one tells why, then saves. The automatic sweep saves every
// twentieth batch, and nothing more when the panel is hidden.
TEST_F(TowerTest, SweepsTellAndSaveInTurn) {
  using testing::ElementsAre;
  BeMighty();
  StepRecorder steps(game);
  Press("Quick");
  // Fifty wins of 5 floors each lead from floor 1 to 251.
  EXPECT_THAT(steps.all(),
              ElementsAre(Save(), Tip("扫荡结束，当前为通天塔251层"), RollTip("扫荡结束，当前为通天塔251层")));
  game.Dismiss();
  player().oneSky = 29;
  size_t mark = steps.Mark();
  Press("Quick");
  EXPECT_THAT(steps.Since(mark), ElementsAre(Tip("不满足扫荡条件\n需要秒杀怪物或者90%战胜前边50层"), Save()));
  game.Dismiss();

  player().oneSky = 50;
  StartAutoSweep();
  mark = steps.Mark();
  // Twenty batches 0.2 seconds apart, with 0.1 to spare: enough for the twentieth and too short
  // for another.
  game.Wait(20 * 0.2 + 0.1);
  const auto saves = [&] { return steps.Since(mark, {GameStep::Kind::kSave}).size(); };
  EXPECT_EQ(saves(), 1u) << "the twentieth batch";
  EXPECT_EQ(steps.Since(mark, {GameStep::Kind::kRollTip}).size(), 20u);
  game.Find("Fight/OutField").Hide();
  EXPECT_EQ(saves(), 1u);
}

// Hidden, the sweep stops without a save, as its confirmation warns; saving is on again, so the next save keeps it.
TEST_F(TowerTest, TheAutomaticSweepRunsOnceAndLeavesSavingOnHoweverItEnds) {
  BeMighty();
  StartAutoSweep();
  StartAutoSweep();
  EXPECT_EQ(player().skycount, 9);
  // Two batches of 250 floors lead from 1 to 501. The second start found a sweep already running
  // and took no second try.
  ASSERT_TRUE(game.WaitUntil([] { return player().sky == 501; }));
  EXPECT_TRUE(QuietBatch::HoldsSaves());
  StepRecorder steps(game);
  game.Find("Fight/OutField").Hide();
  EXPECT_THAT(steps.all(), testing::IsEmpty());
  EXPECT_FALSE(QuietBatch::HoldsSaves());
  EXPECT_TRUE(SaveGame());
  // Starting again reads the player back from the save, so floor 501 proves that the save was
  // really written and not held.
  game.Start();
  EXPECT_EQ(player().sky, 501);
}

TEST_F(TowerTest, TheAutomaticSweepEndsAtTheTopWithoutASave) {
  player().sky = kTopFloor;
  StartAutoSweep();
  StepRecorder steps(game);
  game.Wait(1);
  EXPECT_THAT(steps.all(), testing::ElementsAre(Tip("恭喜你！通天塔已经通关")));
  EXPECT_EQ(player().skycount, 0);
  EXPECT_FALSE(QuietBatch::HoldsSaves());
}

TEST_F(TowerTest, TheSweepByPowerNeedsMoreThanARungsPower) {
  struct Case {
    float power;
    int floor;
    bool rush;
    int swept;
  };
  // 3e8 does not reach the first rung. 4e8 reaches floor 200: without rush a player on 900 stays
  // there, and with rush the floor is set to the rung even though it is lower.
  for (const Case& test :
       {Case{2e11f, 1, false, 61'000}, {3e8f, 1, true, 1}, {4e8f, 900, false, 900}, {4e8f, 900, true, 200}}) {
    player().ce = test.power;
    player().sky = test.floor;
    SweepTowerByPower(test.rush);
    EXPECT_EQ(player().sky, test.swept);
  }
}

}  // namespace
}  // namespace biluo
