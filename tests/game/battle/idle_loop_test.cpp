/*
 * Plays the idle loop on the fight page: entering a stage settles the fight at once, the log then
 * replays it, and after the replay the loop goes on to the next fight or wave. The tests therefore
 * check kills, energy and records right after a press, and use waits to see what the loop does by
 * itself. An ordinary stage repeats until the energy, a loss or the view's Return ends it, while a
 * dungeon runs through its waves on one paid entry. Later tests cover the boss's hour away and the
 * buying of food and tries.
 */
#include "game/battle/battle_test.h"
#include "game/battle/purchases.h"
#include "game/core/load_config.h"
#include "game/ui/ui_manager.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

using testing::ElementsAre;

constexpr char kLog[] = "Fight/BGClick/FightLog/Viewport/Content";

TEST_F(BattleTest, AFightIsPaidAtOnceReplayedAndFollowedByTheNext) {
  Enter(MapType::NormalLevel, 0);
  // The kill, the cost and the drop are booked while the log is still empty, so the replay has no
  // part in the pay.
  EXPECT_EQ(Kills(), 1);
  EXPECT_EQ(player().energy, 80'000 - 60);
  EXPECT_EQ(Bag().Count("玄星石"), 1);
  EXPECT_EQ(game.TextAt(kLog), "");

  ASSERT_TRUE(game.WaitUntil([&] { return Contains(game.TextAt(kLog), "你赢了这场战斗"); }));
  EXPECT_THAT(game.TextAt("Fight/BGClick/Battle/Enemy/Text"), testing::StartsWith("-"));
  // The next fight starts between 1 and 1.2 seconds after the winning line appears; the checks on
  // both sides pin that pause.
  game.Wait(1);
  EXPECT_EQ(Kills(), 1);
  game.Wait(0.2);
  EXPECT_EQ(Kills(), 2);

  game.Press("Fight/BGClick/Return");
  game.Wait(10);
  EXPECT_EQ(Kills(), 2);
  EXPECT_TRUE(game.Find("Fight/BigLog").shown());
}

TEST_F(BattleTest, TheLoopEndsWithTheEnergyOrALoss) {
  // 120 pays for two fights at 60 each, and the third is refused with the tip.
  player().energy = 120;
  Enter(MapType::NormalLevel, 0);
  game.Wait(10);
  EXPECT_EQ(Kills(), 2);
  EXPECT_EQ(game.Tip(), "精力不足");
  game.Press("@tip/Return");

  player().energy = 1000;
  Enter(MapType::NormalLevel, 0);
  Choose(MapType::NormalLevel, 1);  // the loop follows the choice
  game.Wait(20);
  EXPECT_EQ(game.Tip(), "挑战失败");
  // The lost fight costs as much as the won one: 1000 - 2 * 60.
  EXPECT_EQ(player().energy, 880);
}

TEST_F(BattleTest, ADungeonCostsOneTryForAllItsWaves) {
  Enter(MapType::Copy, 0);
  // Leaving during the first wave gives up the other two, and the try stays spent.
  game.Press("Fight/BGClick/Return");
  game.Wait(5);
  EXPECT_EQ(Kills(), 1);

  // Abandoning the last replay does not cut the next run short.
  Enter(MapType::Copy, 0);
  ASSERT_TRUE(game.WaitUntil([&] { return game.Tip() == "恭喜你通关了 兔穴"; }));
  game.Press("@tip/Return");
  game.Press("DownFunction/Role");
  game.Press("DownFunction/Fight");
  // The energy is reset so that the check below measures the third run alone.
  player().energy = 5000;
  player().excessenergy = 0;
  Enter(MapType::Copy, 0);
  game.Wait(20);
  // One kill from the abandoned run and three from each of the two complete ones.
  EXPECT_EQ(Kills(), 7);
  EXPECT_FLOAT_EQ(player().energy, 5000 - 1200.12f);
  // addcount grows with finished runs, tries are spent by entering. After three entries there are
  // two clears on record, and the fourth entry is refused.
  EXPECT_EQ(Record(kDungeon).addcount, 2);
  EXPECT_EQ(Record(kDungeon).maxFloor, 1);

  game.Dismiss();
  Enter(MapType::Copy, 0);
  EXPECT_EQ(game.Tip(), "次数不足");
}

// The clear is saved as it is told, before its last wave is paid; the win is saved again once paid.
TEST_F(BattleTest, TheLastWaveSavesTheClearAndThenThePay) {
  StepRecorder steps(game);
  Enter(MapType::Copy, 0);
  ASSERT_TRUE(game.WaitUntil([&] { return game.Tip() == "恭喜你通关了 兔穴"; }));
  const auto seen = steps.Since(0, {GameStep::Kind::kTip, GameStep::Kind::kSave, GameStep::Kind::kRollTip});
  const auto clear = std::ranges::find_if(seen, [](const GameStep& step) { return step.text == "恭喜你通关了 兔穴"; });
  ASSERT_NE(clear, seen.end());
  EXPECT_THAT(std::vector(clear, clear + 3), ElementsAre(Tip("恭喜你通关了 兔穴"), Save(), RollTip("挑战成功")));
  EXPECT_THAT(std::vector(clear + 3, seen.end()), testing::Contains(Save()));
}

TEST_F(BattleTest, WavesContinueOnlyTheStageThatWasEntered) {
  Enter(MapType::NormalLevel, 0);
  // Choosing opens the dungeon's dialog without entering it. The field's loop goes on behind it
  // and pays another 60, and no dungeon record may appear.
  Choose(MapType::Copy, 0);
  ASSERT_TRUE(game.WaitUntil([&] { return Kills() == 2; }));  // in the field, behind the dungeon's dialog
  EXPECT_EQ(player().energy, 80'000 - 120);
  EXPECT_TRUE(player().logCopy.empty());

  // Now the dungeon is entered, and the stages chosen afterwards must not divert its waves. The 2
  // kills in the field and 3 waves make 5, and the field's loop does not resume after them.
  game.Press("Fight/Tip/Sure");
  Choose(MapType::Fam, 0);
  Choose(MapType::NormalLevel, 0);
  game.Wait(20);
  EXPECT_EQ(Kills(), 5);
  EXPECT_EQ(Record(kDungeon).addcount, 1);
  EXPECT_EQ(player().logCopy.size(), 1u);

  // Looking at a dungeon does not revive a loop that was left.
  game.Dismiss();
  Enter(MapType::NormalLevel, 0);
  game.Press("Fight/BGClick/Return");
  Choose(MapType::Copy, 0);
  game.Wait(10);
  // The one new kill is the field fight that was settled on entering; the long wait adds none.
  EXPECT_EQ(Kills(), 6);
}

TEST_F(BattleTest, ABossIsAwayForAnHour) {
  // With autoyb on, the dropped 10000元宝 goes straight into YB, so the balance shows it without the
  // item being used.
  player().log.autoyb = true;
  const float yuanbao = player().YB;
  Enter(MapType::BOSS, 0);
  game.Wait(10);
  EXPECT_EQ(Kills(), 1);
  EXPECT_EQ(player().YB - yuanbao, 10'000 + 2 * 100);

  OpenTab(MapType::BOSS);
  EXPECT_THAT(game.TextAt("Fight/BOSS/NormalLevelItem0/Text (1)"), testing::MatchesRegex("-0[01]:..:.."));
  EXPECT_FALSE(game.Find("Fight/BOSS/NormalLevelItem0").button().interactable());
  // The disabled button is not the sole guard: a direct call is refused as well, and without a
  // tip.
  EXPECT_FALSE(StartBattle::instance->EnterFight());
  EXPECT_EQ(game.Tip(), "");

  // The clock moves a minute past the hour, and the tab is opened again before the boss's slot is
  // pressed.
  game.SetClock(game.Clock() + TimeSpan::Minutes(61));
  OpenTab(MapType::BOSS);
  game.Wait(1);
  Enter(MapType::BOSS, 0);
  EXPECT_EQ(Record(kBoss).addcount, 2);
}

TEST_F(BattleTest, AnOrdinaryStageChosenDuringABossFightTakesOverWithTheBossRoundLimit) {
  game.options().texts["Config/BaseMap"] += "#,8,兔王洞,4,1,12,,,,0";  // a boss of level 1 fights for 50 rounds
  // The tables were read when the game began, so it is saved and started again to pick up the
  // added row.
  SaveGame();
  game.Start();
  game.Dismiss();
  game.Press("DownFunction/Fight");
  Enter(MapType::BOSS, 0);
  EXPECT_EQ(StartBattle::instance->maxRoundNum, 50);
  Choose(MapType::NormalLevel, 0);
  ASSERT_TRUE(game.WaitUntil([] { return player().killDogCount >= 2; }));
  EXPECT_EQ(player().killbosscount, 1);
  EXPECT_EQ(Record("8").alreadyCount, 1);
  // Choosing swaps the stage under the running loop but leaves the round limit that the boss's
  // entry set.
  EXPECT_EQ(StartBattle::instance->maxRoundNum, 50);
}

TEST_F(BattleTest, FoodAndTriesClimbTheirLadders) {
  player().YB = 800;
  Choose(MapType::NormalLevel, 0);
  game.Press("Fight/Tip/Add");
  game.Press("Fight/CopyDialog/Sure");
  EXPECT_THAT(game.BattleLog(), HasSubstr("元宝不足"));
  player().YB = 3e9f;
  // The dialog stays open after the refusal, so the same button buys once the balance is raised.
  game.Press("Fight/CopyDialog/Sure");
  EXPECT_EQ(Bag().Count("咖喱饭"), 1);
  EXPECT_THAT(game.TextAt("Fight/CopyDialog/Image/Text"), HasSubstr("第2次购买需要花费1280元宝"));
  game.Press("Fight/CopyDialog/Return");

  Choose(MapType::Copy, 0);
  game.Press("Fight/Tip/Add");
  EXPECT_EQ(game.Tip(), "次数还有很多呢(・-・*)");
  game.Dismiss();
  // Extra tries are sold once the dungeon has none left, so the record is written with 0 before
  // the button is pressed again.
  Master(kDungeon, MapType::Copy, 0);
  game.Press("Fight/Tip/Add");
  game.Press("Fight/CopyDialog/Sure");
  EXPECT_EQ(game.TextAt("Fight/CopyDialog/Image/Text"), "第2次购买需要花费2048元宝");
  EXPECT_EQ(game.TextAt("Fight/Copy/NormalLevelItem0/Text (1)"), "剩余次数:1");
}

// The fight and the fight view's Return leave the sweep and purchase offers open, and so does reopening a tab; the
// tab's own Return hides them.
TEST_F(BattleTest, TheOffersStayOpenUntilTheTabIsLeft) {
  // The flags come in the order stage dialog, sweep offer, purchase offer, and the expected lists
  // below follow it.
  const auto shown = [this] {
    std::vector<bool> panels;
    for (const char* panel : {"Fight/Tip", "Fight/ClearUp", "Fight/CopyDialog"})
      panels.push_back(game.Find(panel).shown());
    return panels;
  };
  Choose(MapType::NormalLevel, 0);
  game.Press("Fight/Tip/Add");
  game.Press("Fight/Tip/MoppingUp");
  EXPECT_THAT(shown(), ElementsAre(true, true, true));
  game.Press("Fight/Tip/Sure");
  EXPECT_THAT(shown(), ElementsAre(false, true, true)) << "the fight, which hides only the stage dialog";
  game.Press("Fight/BGClick/Return");
  EXPECT_THAT(shown(), ElementsAre(false, true, true)) << "the fight view's Return";
  OpenTab(MapType::NormalLevel);
  EXPECT_THAT(shown(), ElementsAre(false, true, true)) << "the tab opened again";
  game.Press("Fight/NormalLevel/Return");
  EXPECT_THAT(shown(), ElementsAre(false, false, false)) << "the tab's Return";
}

TEST_F(BattleTest, ABulkPurchaseBuysOnlyWhatIsUsedUp) {
  player().YB = 10'000;
  Master(kDungeon, MapType::Copy, 0);
  Master(kDeepDungeon, MapType::Copy, 0);
  EXPECT_EQ(StagePurchase(*FindStage(Tables().map, kDeepDungeon), true).Ask().price, 1280);

  // Built for one stage but with the flag set, the purchase covers both used-up dungeons: 2 * 1280
  // = 2560. Buy works out the need at each call, so the same object finds nothing to do the second
  // time and charges nothing.
  const StagePurchase both(*FindStage(Tables().map, kDungeon), true);
  EXPECT_EQ(both.Buy(), "消耗2560元宝，副本次数+1");
  game.Dismiss();
  EXPECT_EQ(both.Buy(), "没有需要购买次数的副本");
  EXPECT_EQ(game.Tip(), "");
  EXPECT_EQ(player().YB, 10'000 - 2560);
  EXPECT_EQ(Record(kDeepDungeon).limitCount, 4);
}

}  // namespace
}  // namespace biluo
