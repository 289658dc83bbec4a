/*
 * Checks gathering jobs from the start dialog through the countdown to the loot. A job lives in
 * the player's logcollection until it is paid or cancelled, and settling it turns working time
 * into dice rolls, which the tests script. Time comes from two places, the game's clock and
 * LoginRole's server time, and GoTo moves them together. Step recorders check which messages and
 * saves a cancel causes.
 */
#include "game/side/gathering.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"
#include "game/online/login_role.h"
#include "support/game_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;

constexpr char kPanel[] = "Fight/Collection/";
// Values fed to the dice. At the fixture's level 70 they yield 极冰石胆, 绿松石 and 碎石头 in this order.
constexpr int kIceStoneRoll = 8880001, kTurquoiseRoll = 6500001, kRubbleRoll = 0;
const DateTime kMorning(2026, 7, 3, 10, 0);

class Gathering : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 70;
    Bag().itemList.clear();
    GoTo(kMorning);
  }

  void GoTo(DateTime time) {
    game.SetClock(time);
    LoginRole::instance->nowtime = time;
  }

  // Goes through another button of the bar first, so the tab is entered afresh even if it is
  // already shown.
  void OpenTab() {
    game.Press("UpFunction/FunctionBar_Fight/Button");
    game.Press("UpFunction/FunctionBar_Fight/Button (4)");
  }

  // The hours are typed as text, so the dialog's own parsing and limits are part of the test.
  void Start(int site, const std::string& hours) {
    OpenTab();
    game.Press(Cat(kPanel, "CopyItem", site));
    game.Type(Cat(kPanel, "ClearUp/InputField"), hours);
    game.Press(Cat(kPanel, "ClearUp/Sure"));
  }

  // Settles a job of that many seconds, with these rolls and then rubble.
  void Settle(int64_t seconds, std::initializer_list<double> rolls) {
    // Leaves just the one job in the list. It gets no start time, because the working time is
    // handed over separately and the clock plays no part.
    player().logcollection.clear();
    LogCopy& job = player().logcollection.emplace_back();
    job.id = "云罗山脉";
    ScriptedDice dice(rolls);
    // The last value answers the remaining rolls, so a list has to end in rubble or the final find
    // would repeat to the end of the job.
    dice.RepeatLast();
    // A copy is passed because a paid job is removed from the list, which would leave a reference
    // to it dangling.
    ASSERT_EQ(SettleGathering(player(), LogCopy(job), TimeSpan{seconds}), GatheringSettlement::kPaid);
  }
};

TEST_F(Gathering, StartsOneJobOfHalfAnHourToADay) {
  // Values just outside the limits, and texts that are no usable number. NaN compares false with
  // both limits, so a check for too small or too large alone would let it through.
  for (const char* refused : {"0.4", "25", "abc", "NaN", ""}) {
    Start(0, refused);
    EXPECT_THAT(game.Tip(), HasSubstr("只能输入数字且必须大于等于0.5小于等于24")) << refused;
    game.Dismiss();
  }
  EXPECT_TRUE(player().logcollection.empty());

  Start(0, "24");
  ASSERT_EQ(player().logcollection.size(), 1u);
  EXPECT_EQ(GatheringEnd(player().logcollection[0]) - GatheringStart(player().logcollection[0]), TimeSpan::Hours(24));
  EXPECT_FALSE(game.Find(kPanel).shown());

  Start(1, "1");
  EXPECT_THAT(game.BattleLog(), HasSubstr("你以为你会影分身嘛！"));
  EXPECT_EQ(player().logcollection.size(), 1u);
  EXPECT_THAT(game.TextAt(Cat(kPanel, "CopyItem0/Text")), HasSubstr("云罗山脉(Loading...)-1.00:00:00"));
  // The busy site answers only through its own cancel button; the others still open the dialog.
  EXPECT_THAT(game.Controls(), AllOf(Not(Contains(Cat(kPanel, "CopyItem0"))), Contains(Cat(kPanel, "CopyItem0/Cancel")),
                                     Contains(Cat(kPanel, "CopyItem1"))));
}

// The server's clock is read seldom; between two readings the tab's countdown runs on by itself.
TEST_F(Gathering, ARunningJobCountsDownOnTheShownTabAndOffersItsLootWhenItEnds) {
  Start(0, "0.5");
  OpenTab();
  const std::string label = Cat(kPanel, "CopyItem0/Text");
  EXPECT_THAT(game.TextAt(label), testing::StartsWith("云罗山脉(Loading...)-00:"));
  const std::string before = game.TextAt(label);
  // Nothing sets the server time here, so the changed label shows the tab counting by itself.
  game.Wait(10);
  EXPECT_NE(game.TextAt(label), before);
  EXPECT_THAT(game.TextAt(label), testing::StartsWith("云罗山脉(Loading...)-00:29:"));

  // The countdown stops at nothing left; the job itself ends by the server's clock alone, which a reply moves.
  GoTo(kMorning + TimeSpan::Minutes(30) - TimeSpan{2});
  // Two seconds are left and four pass: the label stops at zero instead of going negative, while
  // the cancel button shows that the job still runs.
  game.Wait(4);
  EXPECT_EQ(game.TextAt(label), "云罗山脉(Loading...)00:00:00");
  EXPECT_TRUE(game.Find(Cat(kPanel, "CopyItem0/Cancel")).shown());
  GoTo(kMorning + TimeSpan::Minutes(30) + TimeSpan{1});
  game.Wait(1.5f);
  EXPECT_EQ(game.TextAt(label), "云罗山脉");
  EXPECT_TRUE(game.Find(Cat(kPanel, "CopyItem0/Button")).shown());
  EXPECT_FALSE(game.Find(Cat(kPanel, "CopyItem0/Cancel")).shown());
}

TEST_F(Gathering, PaysOneRollPerFiveSecondsWithALuckyTopUpForLongJobs) {
  struct Case {
    int64_t seconds;
    int iceRolled, iceAfter;
  };
  // Long jobs with few ice stones are topped up: a full day ends with six after two were rolled,
  // but keeps three when three were. The same holds on a smaller scale for 12 hours (1 becomes 4)
  // and 6 hours (0 becomes 2, 1 stays). Half an hour gets no top-up.
  for (const Case& job : {Case{86400, 0, 6},
                          {86400, 2, 6},
                          {86400, 3, 3},
                          {43200, 1, 4},
                          {64000, 1, 4},
                          {21600, 0, 2},
                          {21600, 1, 1},
                          {1800, 0, 0}}) {
    Bag().itemList.clear();
    // The index into rolls is the number of ice stones rolled. Copying an initializer_list does
    // not copy its numbers, so the named lists must live as long as the array.
    std::initializer_list<double> none{kRubbleRoll}, one{kIceStoneRoll, kRubbleRoll},
        two{kIceStoneRoll, kIceStoneRoll, kRubbleRoll}, three{kIceStoneRoll, kIceStoneRoll, kIceStoneRoll, kRubbleRoll};
    const std::initializer_list<double> rolls[] = {none, one, two, three};
    Settle(job.seconds, rolls[job.iceRolled]);
    EXPECT_EQ(Bag().Count("极冰石胆"), job.iceAfter) << job.seconds << " " << job.iceRolled;
    // One 龙纹黑金 comes with each stone that was added, none with a rolled one.
    EXPECT_EQ(Bag().Count("龙纹黑金"), job.iceAfter - job.iceRolled) << job.seconds << " " << job.iceRolled;
    // A day has 86400 / 5 = 17280 rolls; with two ice stones rolled, 17278 pieces of rubble
    // remain. The added stones replace no roll.
    EXPECT_EQ(Bag().Count("碎石头"), job.seconds / 5 - job.iceRolled);
    EXPECT_EQ(Bag().Count("神器の碎片"), 0);
  }
  EXPECT_THAT(game.BattleLog(), HasSubstr("本次挖矿24.00小时，获得物品17280件"));
  EXPECT_THAT(game.BattleLog(), HasSubstr("本次挖矿0.50小时，获得物品360件"));

  // The same roll that left no 神器の碎片 at level 70 brings one at level 300.
  player().level = 300;
  Bag().itemList.clear();
  Settle(3600, {kIceStoneRoll, kRubbleRoll});
  EXPECT_EQ(Bag().Count("神器の碎片"), 1);
}

TEST_F(Gathering, AJobWhoseLootTheBagRefusesStaysToBeCollectedLater) {
  // Five different items against a limit of 0 leave the bag overfull, so the loot is refused as a
  // whole: no rubble arrives and the job stays in the list.
  player().log.maxItemBagCount = 0;
  for (const char* filler : {"面包", "牛排", "烧鸡", "强化石", "重铸石"}) game.Give(filler, 1);
  LogCopy& job = player().logcollection.emplace_back();
  job.id = "月牙湖";
  ScriptedDice dice{kRubbleRoll};
  dice.RepeatLast();
  EXPECT_EQ(SettleGathering(player(), LogCopy(job), TimeSpan::Hours(1)), GatheringSettlement::kNone);
  EXPECT_EQ(game.Tip(), "背包已满，请及时清理");
  EXPECT_EQ(player().logcollection.size(), 1u);
  EXPECT_EQ(Bag().Count("碎石头"), 0);
}

TEST_F(Gathering, UpgradesTurquoiseOnlyWithAHiddenWeaponAndOnlyWhenTheBagTakesTheVoidStones) {
  Settle(1800, {kTurquoiseRoll, kTurquoiseRoll, kTurquoiseRoll, kTurquoiseRoll, kRubbleRoll});
  game.Give("绿松石", 16);
  EXPECT_EQ(Bag().Count("绿松石"), 20);
  player().equipmentlist[Slot::HiddenWeapon].use = true;
  Bag().NoteChange(player().equipmentlist[Slot::HiddenWeapon]);
  // The upgrade happens while a job is settled, not when the weapon is put on. Twenty stones
  // become two 空冥石 with two left over, so nine go into one.
  Settle(600, {kRubbleRoll});
  EXPECT_EQ(Bag().Count("绿松石"), 2);
  EXPECT_EQ(Bag().Count("空冥石"), 2);
}

TEST_F(Gathering, AFinishedJobWaitsThroughRestartsUntilCollected) {
  Start(2, "0.5");
  GoTo(kMorning + TimeSpan::Hours(1));
  OpenTab();
  OpenTab();
  EXPECT_TRUE(game.Find(Cat(kPanel, "CopyItem2/Button")).shown());
  EXPECT_THAT(game.Controls(), AllOf(Contains(Cat(kPanel, "CopyItem2")), Contains(Cat(kPanel, "CopyItem2/Button"))))
      << "a finished job's site opens again beside its collect button";
  ASSERT_TRUE(SaveGame());
  game.Stop();
  game.Start();
  game.Dismiss();
  GoTo(kMorning + TimeSpan::Hours(2));
  OpenTab();
  OpenTab();
  ASSERT_EQ(player().logcollection.size(), 1u);
  ScriptedDice dice{kRubbleRoll};
  dice.RepeatLast();
  game.Press(Cat(kPanel, "CopyItem2/Button"));
  // Half an hour was booked, so 1800 / 5 = 360 rolls are paid, although two hours have passed
  // since the start.
  EXPECT_EQ(Bag().Count("碎石头"), 360);
  EXPECT_TRUE(player().logcollection.empty());
  EXPECT_FALSE(game.Find(Cat(kPanel, "CopyItem2/Button")).shown());
}

// Work under ten minutes finds nothing and saves nothing, and the panel answers only "请重新进入游戏" until the game
// starts again, which brings back the job as it was saved.
TEST_F(Gathering, CancellingEarlyPaysAndSavesNothingAndHoldsThePanelUntilTheNextStart) {
  Start(0, "2");
  GoTo(kMorning + TimeSpan::Minutes(5));
  OpenTab();
  StepRecorder steps(game);
  game.Press(Cat(kPanel, "CopyItem0/Cancel"));
  EXPECT_THAT(steps.all(), ElementsAre(RollTip("什么都没有挖到")));
  EXPECT_TRUE(player().logcollection.empty());
  EXPECT_THAT(game.Controls(), Contains(Cat(kPanel, "CopyItem0")));

  GoTo(kMorning + TimeSpan::Minutes(6));
  Start(1, "1");
  ASSERT_EQ(player().logcollection.size(), 1u);
  // This job has run for 30 minutes, long enough to find something, so the refusal below comes
  // from the earlier cancel and not from the short time.
  GoTo(kMorning + TimeSpan::Minutes(36));
  OpenTab();
  steps.Clear();
  game.Press(Cat(kPanel, "CopyItem1/Cancel"));
  EXPECT_THAT(steps.all(), ElementsAre(RollTip("请重新进入游戏")));
  EXPECT_EQ(player().logcollection.size(), 1u);

  game.Stop();
  game.Start();
  game.Dismiss();
  ASSERT_EQ(player().logcollection.size(), 1u);
  GoTo(kMorning + TimeSpan::Minutes(37));
  OpenTab();
  ScriptedDice dice{kRubbleRoll};
  dice.RepeatLast();
  steps.Clear();
  // The job began at minute 6 and ends at 37, which is 1860 seconds: 372 rolls, and 0.52 hours in
  // the message. The save comes last, after the loot has been announced.
  game.Press(Cat(kPanel, "CopyItem1/Cancel"));
  EXPECT_EQ(Bag().Count("碎石头"), 372);  // 31 minutes, a roll for every five seconds
  EXPECT_TRUE(player().logcollection.empty());
  EXPECT_THAT(steps.Since(0, {GameStep::Kind::kRollTip, GameStep::Kind::kSave}),
              ElementsAre(RollTip("挖矿结束，开始统计战利品"), RollTip("挖矿获得 碎石头*372"),
                          RollTip("本次挖矿0.52小时，获得物品372件"), Save()));
}

}  // namespace
}  // namespace biluo
