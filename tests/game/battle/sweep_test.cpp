/*
 * Tests sweeping, which settles many runs of a stage without playing them, through the dialog, the
 * one-key buttons, the repeated QuickClear and the refresh cards. The cases check what was charged
 * and paid, in which order tips and saves appear, and that nothing stays locked afterwards. An
 * ordinary sweep does its first batch on the press and the rest over time, so tests look right
 * after the press and again after a wait. StepRecorder keeps the steps in order, and Mark cuts off
 * those before the press under test.
 */
#include "game/battle/sweep.h"

#include "game/battle/battle_test.h"
#include "game/core/item_factory.h"
#include "game/core/quiet_batch.h"
#include "game/ui/ui_manager.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

using testing::ElementsAre;

class SweepTest : public BattleTest {
 protected:
  void Sweep(int type, const std::string& count) {
    Choose(type, 0);
    game.Press("Fight/Tip/MoppingUp");
    game.Type("Fight/ClearUp/InputField", count);
    game.Press("Fight/ClearUp/Sure");
  }

  // While it runs, a sweep holds back saves and shows the blocker Panel. Both must be released
  // however it ends, or the game would stay blocked and unsaved.
  void ExpectNothingHeld() {
    EXPECT_FALSE(QuietBatch::HoldsSaves());
    EXPECT_FALSE(game.Find("Panel").shown());
  }
};

TEST_F(SweepTest, RefusalsChargeNothing) {
  Master(kDungeon, MapType::Copy, 2);
  // At 29.76 per fight 80000 lasts for 2688 fights, so 2689 is one too many. An ordinary count
  // must be above 10, so 10 itself is refused. The dungeon has two tries left where three are
  // asked for.
  const std::tuple<int, const char*, const char*> cases[] = {{MapType::NormalLevel, "十", "必须大于0"},
                                                             {MapType::NormalLevel, "10", "必须大于10"},
                                                             {MapType::NormalLevel, "2689", "次数或者精力不足"},
                                                             {MapType::Copy, "3", "挑战次数不足"}};
  StepRecorder steps(game);
  for (const auto& [type, count, refusal] : cases) {
    Choose(type, 0);
    game.Press("Fight/Tip/MoppingUp");
    game.Type("Fight/ClearUp/InputField", count);
    const size_t mark = steps.Mark();
    game.Press("Fight/ClearUp/Sure");
    EXPECT_THAT(steps.Since(mark), ElementsAre(RollTip(HasSubstr(refusal)))) << "one roll tip, and no save";
  }
  for (const auto& [type, slot, refusal] :
       {std::tuple{MapType::NormalLevel, 1, "你的战力不足以扫荡当前地图"},
        std::tuple{MapType::Fam, 0, "需要通关三次才可以进行扫荡"}, std::tuple{MapType::BOSS, 0, "BOSS暂不支持扫荡"}}) {
    Choose(type, slot);
    game.Press("Fight/Tip/MoppingUp");
    EXPECT_THAT(game.BattleLog(), HasSubstr(refusal));
    EXPECT_FALSE(game.Find("Fight/ClearUp").shown()) << "the offer for another stage is still open";
  }
  EXPECT_EQ(player().energy, 80'000);
  EXPECT_EQ(Kills(), 0);
}

TEST_F(SweepTest, AnOrdinarySweepIsRolledInBatchesOrEstimated) {
  player().maxenergy = player().energy = 1e6f;
  const float gold = player().gold;
  Sweep(MapType::NormalLevel, "4001");
  EXPECT_EQ(game.TextAt("Fight/ClearUp/Text"), "预计每场战斗消耗29.76点精力");
  // 4001 falls into batches of 2000, 2000 and 1, and the press does just the first. The gold does
  // not wait for the batches: all 4001 times 10 is there already.
  EXPECT_EQ(Kills(), 2000);
  EXPECT_FLOAT_EQ(player().gold - gold, 40'010 * player().speGold);
  game.Wait(1);
  EXPECT_EQ(Bag().Count("玄星石"), 4001);
  ExpectNothingHeld();

  game.Dismiss();
  player().maxenergy = player().energy = 1e6f;
  // From 10000 on the sweep is estimated in one go, so no wait is needed before the check: 4001 +
  // 10000 kills.
  Sweep(MapType::NormalLevel, "10000");
  EXPECT_EQ(Kills(), 14'001);
  EXPECT_EQ(Bag().Count("10000元宝"), 14'001);
  EXPECT_THAT(game.BattleLog(), HasSubstr("扫荡次数超过10000"));
}

// A dungeon's sweep writes one save, once its drops and its price are both booked.
TEST_F(SweepTest, ADungeonSweepSavesOnceAtItsEnd) {
  Master(kDungeon, MapType::Copy, 3);
  Choose(MapType::Copy, 0);
  game.Press("Fight/Tip/MoppingUp");
  game.Type("Fight/ClearUp/InputField", "3");
  StepRecorder steps(game);
  game.Press("Fight/ClearUp/Sure");
  game.Wait(1);
  EXPECT_THAT(steps.Since(0, {GameStep::Kind::kTip, GameStep::Kind::kSave}),
              ElementsAre(Tip(testing::StartsWith("扫荡结束。获得奖励")), Save()));
}

// The confirm saves after the first batch; the later ones are saved when the blocker goes.
TEST_F(SweepTest, AnOrdinarySweepSavesAfterItsLastBatch) {
  player().maxenergy = player().energy = 1e6f;
  Choose(MapType::NormalLevel, 0);
  game.Press("Fight/Tip/MoppingUp");
  game.Type("Fight/ClearUp/InputField", "4001");
  StepRecorder steps(game);
  game.Press("Fight/ClearUp/Sure");
  EXPECT_EQ(Kills(), 2000);
  game.Wait(1);
  EXPECT_EQ(Kills(), 4001);
  const std::vector<GameStep> seen = steps.Since(0, {GameStep::Kind::kRollTip, GameStep::Kind::kSave});
  ASSERT_FALSE(seen.empty());
  EXPECT_THAT(seen.back(), Save());
  // The third batch is the single fight left after two batches of 2000.
  EXPECT_THAT(seen, testing::Contains(RollTip(testing::StartsWith("第3次扫荡完毕"))));
}

TEST_F(SweepTest, ASweepThatIsCutShortIsSettledAndSaved) {
  player().maxenergy = player().energy = 1e6f;
  // 9999 is the highest count that is still rolled in batches, so the restart comes while 7999
  // fights are pending. They must be settled and stored before the game is loaded again.
  Sweep(MapType::NormalLevel, "9999");
  game.Start();
  EXPECT_EQ(Kills(), 9999);
  EXPECT_EQ(Bag().Count("玄星石"), 9999);
}

TEST_F(SweepTest, ARepeatedSweepRestoresEverythingHoweverItEnds) {
  Choose(MapType::NormalLevel, 0);
  StartBattle& battle = *StartBattle::instance;
  // Ten repeats are announced as 2.5 seconds, a quarter of a second each, and the tip cannot be
  // closed meanwhile.
  battle.Start(battle.QuickClear(10));
  EXPECT_THAT(game.Tip(), HasSubstr("预计耗时2.5秒"));
  EXPECT_FALSE(game.Find("@tip/Return").button().interactable());
  game.Wait(0.05);
  // Stopping the sequence early still runs its ending, which replaces the locked tip and releases
  // what was held. The first repeat has already spent the energy, as 80000 at 29.76 each gives
  // 2688 fights.
  battle.StopAllSequences();
  EXPECT_EQ(game.Tip(), "扫荡完毕");
  EXPECT_EQ(Bag().Count("玄星石"), 2688);
  ExpectNothingHeld();
}

TEST_F(SweepTest, UnderThePartnerWindowTheLockedTipGoesWithTheSweep) {
  player().level = 70;
  game.Press("DownFunction/Partner");
  ASSERT_TRUE(game.Find("Partner").shown());
  Choose(MapType::NormalLevel, 0);
  StartBattle& battle = *StartBattle::instance;
  battle.Start(battle.QuickClear(3));
  EXPECT_THAT(game.Tip(), HasSubstr("扫荡中请稍候"));
  // Three repeats take about 0.75 seconds, so the sweep is over by now.
  game.Wait(1);
  EXPECT_EQ(game.Tip(), "扫荡完毕");
  game.Dismiss();
  // One dismissal clears the screen, so the locked tip was not left beneath the closing one.
  EXPECT_EQ(game.Tip(), "");
  ExpectNothingHeld();
}

TEST_F(SweepTest, OneKeySweepsAllTriesOfADungeonOrNone) {
  Master(kDungeon, MapType::Copy, 2);
  Master(kDeepDungeon, MapType::Copy, 3);
  // Two tries of the first dungeon cost 2400. The three tries of the second would cost 3600, one
  // more than remains, so it is skipped whole although two of them could be paid.
  player().energy = 2400 + 3599;
  OpenTab(MapType::Copy);
  game.Press("Fight/Copy/OneKey");
  EXPECT_EQ(Record(kDungeon).addcount, 5);
  EXPECT_EQ(Record(kDeepDungeon).addcount, 3);
  EXPECT_EQ(Kills(), 6);
  EXPECT_EQ(player().energy, 3599);
  game.Wait(0.3);
  EXPECT_THAT(game.BattleLog(), HasSubstr("扫荡完毕"));
  ExpectNothingHeld();
}

// The stages' lines, the card's offer, then the run's save and the button's; the closing word comes a moment later.
TEST_F(SweepTest, AOneKeyRunOffersItsCardBeforeItsSaves) {
  using testing::ElementsAre;
  using testing::StartsWith;
  Master(kDungeon, MapType::Copy, 2);
  // This dungeon has no tries and yields the refusal line. The other runs twice through three
  // waves, which gives 6 of each drop.
  Master(kDeepDungeon, MapType::Copy, 0);
  game.Give("副本重置卡", 1);
  game.Find("Other/Set/Viewport/Content/AutoEjectRefreshCopy/Toggle").toggle().Set(1);
  OpenTab(MapType::Copy);
  StepRecorder steps(game);
  game.Press("Fight/Copy/OneKey");
  game.Wait(0.3);
  EXPECT_THAT(steps.Since(0, {GameStep::Kind::kTip, GameStep::Kind::kRollTip, GameStep::Kind::kSave}),
              ElementsAre(RollTip("正在扫荡中。。。"), RollTip("正在扫荡中。。。"), RollTip("正在扫荡中。。。"),
                          RollTip("在兔穴得到 玄星石6个"), RollTip("在兔穴得到 10000元宝6个"),
                          RollTip("只能输入数字且必须大于0或者副本次数和精力不足"),
                          Tip(StartsWith("在此页面扫荡不会显示日志")), Save(), Save(),
                          RollTip(testing::_),  // the fight page's hint, as the run leaves the fight
                          RollTip("扫荡完毕")));
}

// A boss run that the energy cuts short says why and saves nothing itself: the tab's button saves after it, and after
// a card's silent run the next save keeps what it fought.
TEST_F(SweepTest, ABossRunCutShortByTheEnergySavesNothingItself) {
  Master(kBoss, MapType::BOSS, 3);
  Master(kSecondBoss, MapType::BOSS, 3);
  // 2000 pays for the first boss, but what remains falls short of the 1500 asked for the second.
  player().energy = 2000;
  OpenTab(MapType::BOSS);
  StepRecorder steps(game);
  game.Press("Fight/BOSS/OneKey");
  EXPECT_THAT(steps.Since(0, {GameStep::Kind::kTip, GameStep::Kind::kSave}),
              ElementsAre(Tip("挑战需要1500点精力"), Save()));
  // The records are wiped in memory and the save flag is cleared before the restart, so the counts
  // read afterwards come from the save that the button wrote.
  player().logCopy.clear();
  MainScreen().save = false;
  game.Start();
  EXPECT_EQ(Record(kBoss).addcount, 4);
  EXPECT_EQ(Record(kSecondBoss).addcount, 3);

  game.Dismiss();
  // The energy again covers one boss, so the card's run is cut short as well, this time without a
  // tip.
  player().maxenergy = player().energy = 2000;
  game.Give("BOSS刷新卡", 1);
  StartBattle::instance->AutoEjectRefresh(MapType::BOSS);
  const size_t mark = steps.Mark();
  game.Press("@tip/Return");
  EXPECT_EQ(Record(kBoss).addcount, 5);
  EXPECT_THAT(steps.Since(mark, {GameStep::Kind::kTip, GameStep::Kind::kSave}), ElementsAre(Save()))
      << "the card's own save, before the run";
  ExpectNothingHeld();
}

TEST_F(SweepTest, ARefreshCardSweepsTheRealmsAgainInSilence) {
  Master(kRealm, MapType::Fam, 0);
  // Without a card in the bag nothing is offered.
  StartBattle::instance->AutoEjectRefresh(MapType::Fam);
  EXPECT_EQ(game.Tip(), "");

  game.Give("秘境刷新卡", 2);
  StartBattle::instance->AutoEjectRefresh(MapType::Fam);
  game.Press("@tip/Return");
  // The run adds one clear to the three on record and spends one of the two cards. It is silent,
  // so the log names the cards left but no drops.
  EXPECT_EQ(Record(kRealm).addcount, 4);
  EXPECT_THAT(game.BattleLog(), testing::AllOf(HasSubstr("剩余数量:1"), Not(HasSubstr("得到"))));
  ExpectNothingHeld();

  // 100 of 80000 is far below 30%, so the offer to refill the energy comes up although a card is
  // still there.
  player().energy = 100;
  StartBattle::instance->AutoEjectRefresh(MapType::Fam);
  EXPECT_EQ(game.Tip(), "精力低于30%是否要快速补充");
}

TEST_F(SweepTest, WaveStagesPayFromTheirTable) {
  player().gold = 0;
  // With gold at 0 and speGold at 1 the balance is the plain sum from the table. It is a float,
  // which moves in steps of 128 at this size, so the expected figure is a rounded one.
  player().speGold = 1;
  GrantWaveStageRewards(player(), {5'070'103, 5'070'104, 5'070'105, 5'070'229});
  EXPECT_FLOAT_EQ(player().gold, 1'220'550'016);
  EXPECT_EQ(Kills(), 4 * 120);
  EXPECT_EQ(Bag().Count("小魔石"), 30);
  EXPECT_EQ(Bag().Count("六级原石"), 1);
}

TEST_F(SweepTest, DroppedFoodIsCappedFromLevelFifty) {
  const Item steak = *NewItem("牛排");
  // This is one short of the cap of three times maxenergy. The check looks at the energy already
  // eaten and not at the size of the portion, so 100 steaks still pass; they are then counted, and
  // the next single one is refused. At level 49 the cap does not apply.
  player().alreadyenergy = 3 * player().maxenergy - 1;
  EXPECT_TRUE(CheckFood(player(), steak, 100));
  EXPECT_FALSE(CheckFood(player(), steak, 1));
  player().level = 49;
  EXPECT_TRUE(CheckFood(player(), steak, 1));
}

}  // namespace
}  // namespace biluo
