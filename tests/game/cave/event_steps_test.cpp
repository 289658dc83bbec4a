// What the Event tab's bulk runs show and save, in order.
#include "cave_test.h"
#include "game/items/special_slots.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::StartsWith;

TEST_F(CaveTest, TheQuickUpgradeSavesOnceBeforeItsLastTipAndLeavesAffordableEntriesShown) {
  player().level = 250;
  BuildMount(player(), 110);
  BuildFashion(player(), 110);
  // The run spends 1,000,000 stones in whole upgrades and leaves 100, which still pay for another
  // mount upgrade; that is why the mount's entry stays visible.
  game.Give("龙血石", 1'000'100);
  Open("Event");
  ASSERT_TRUE(game.Find("Other/Event/MountsLV").shown());
  StepRecorder steps(game);
  game.Press("Other/Event/Quick");
  // The save must come before the closing tip, so that progress is stored by the time the player
  // reads that the run is over.
  EXPECT_THAT(steps.Since(0), ElementsAre(Tip(StartsWith("快速升级是将")), RollTip(StartsWith("快速升级是将")), Save(),
                                          Tip("快速升级完毕")));
  EXPECT_EQ(game.Count("龙血石"), 100);
  EXPECT_TRUE(game.Find("Other/Event/MountsLV").shown());  // still affordable
  EXPECT_FALSE(game.Find("Other/Event/ArmorLV").shown());
}

TEST_F(CaveTest, ADirectUpgradeShowsItsEntryExactlyWhenItWasAffordable) {
  Open("Event");
  for (const int stones : {0, 15}) {
    Bag().itemList.clear();
    BuildHiddenWeapon(player(), 10);
    game.Give("空冥石", stones);
    // The entry starts in the opposite state to the expected one, so the check passes only if the
    // upgrade itself sets it. With 15 stones the weapon goes from 10 to 11 and the entry appears;
    // with none it stays at 10 and the entry is hidden.
    Other::instance->node()["Event/HiddenWeaponLV"].SetActive(stones == 0);
    Other::instance->HeadWeap_2(false);
    EXPECT_EQ(game.Find("Other/Event/HiddenWeaponLV").shown(), stones > 0) << stones;
    EXPECT_EQ(player().equipmentlist[Slot::HiddenWeapon].level, stones > 0 ? 11 : 10);
  }
}

TEST_F(CaveTest, RefillingTheEventTabLeavesAnOpenTraderOpen) {
  game.Give("小魔石", 100);
  Open("Event");
  game.Press("Other/Event/MagicShopMan");
  ASSERT_TRUE(game.Find("Other/Event/ShopMan").shown());
  // Opening the tab again fills it anew while the trader is open, which must not close him.
  Open("Event");
  EXPECT_TRUE(game.Find("Other/Event/ShopMan").shown());
}

TEST_F(CaveTest, TheStoneShopNamesTheBulkSizesBeforeTheRebirthPrice) {
  // One level above the 350 named in the tip.
  player().level = 351;
  game.Give("小魔石", 100);
  Open("Event");
  StepRecorder steps(game);
  game.Press("Other/Event/MagicShopMan");
  EXPECT_THAT(steps.Since(0), ElementsAre(Tip(StartsWith("玩家等级大于350级时")), RollTip("每次转生价格都会上涨25%")));
}

TEST_F(CaveTest, TheSuitSwitchOnlySwapsTellsAndUploads) {
  player().level = 120;
  Equipment& piece = Wear(Piece(0, 100, 3));
  piece.ad = 0;
  Open("Make");
  game.Press("Other/Make/MakeSuit");
  const std::string label = game.TextAt("Other/Make/SelectEquipment/GemItem0");
  StepRecorder steps(game);
  game.Press("Other/Make/SelectEquipment/Transfer");
  // The mark is set once the confirmation is open, so only the steps caused by confirming are
  // compared.
  const size_t mark = steps.Mark();
  game.Press("@tip/Return");
  EXPECT_THAT(steps.Since(mark), ElementsAre(Tip("转换完成，退出此界面点击角色可刷新战力"), Save(true)));
  EXPECT_EQ(player().equipmentlist[0].ad, 1);
  EXPECT_EQ(game.TextAt("Other/Make/SelectEquipment/GemItem0"), label);  // the list is not drawn again
}

// A repetition that sees to the purse in place of sweeping still reports, with a count of 0, and saves.
TEST_F(CaveTest, ASweepThatDidNotRunReportsNoneAndSaves) {
  player().ce = 2e9f;
  player().level = 300;
  // The first two purses are so full that the repetition turns ingots into notes instead of
  // sweeping. The dungeon sweep gives no such tip and goes straight to its report.
  const struct {
    const char* card;
    int cards;
    float purse;
    void (*sweep)();
    std::vector<testing::Matcher<const GameStep&>> expected;
  } cases[] = {
      {"BOSS刷新卡",
       500,
       9.5e8f,
       UseUpBossCards,
       {Tip("元宝过多，已经自动转化为元宝票放在背包"), RollTip("扫荡0次BOSS成功"), Tip("扫荡0次BOSS成功"), Save()}},
      {"秘境刷新卡",
       200,
       9.5e8f,
       UseUpSecretRealmCards,
       {Tip("元宝过多，已经自动转化为元宝票放在背包"), RollTip("扫荡0次秘境成功"), Tip("扫荡0次秘境成功"), Save()}},
      {"副本重置卡",
       300,
       1e7f,
       UseUpDungeonCards,
       {RollTip(StartsWith("扫荡0次副本成功，")), Tip(StartsWith("扫荡0次副本成功，")), Save()}},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.card);
    // Clears the notes and cards left by the previous case, so the final count concerns this case
    // alone.
    Bag().itemList.clear();
    game.Give(one.card, one.cards);
    player().YB = one.purse;
    StepRecorder steps(game);
    one.sweep();
    // Only tips, rolled tips and saves are compared; steps of other kinds may occur in between.
    EXPECT_THAT(steps.Since(0, {GameStep::Kind::kTip, GameStep::Kind::kRollTip, GameStep::Kind::kSave}),
                ElementsAreArray(one.expected));
    // A repetition that did not sweep must not use up cards.
    EXPECT_EQ(game.Count(one.card), one.cards);
  }
}

TEST_F(CaveTest, ASweepReportsItsCardsAsRollTipThenTip) {
  player().ce = 2e9f;
  game.Give("BOSS刷新卡", 500);
  StepRecorder steps(game);
  UseUpBossCards();
  const std::vector<GameStep>& all = steps.all();
  // Guards the iterator arithmetic below, which would step before the start of a shorter list.
  ASSERT_GE(all.size(), 3u);
  // Only the end is compared, because the sweep may record steps of its own before the report. All
  // 500 cards share one report and one save.
  EXPECT_THAT(std::vector(all.end() - 3, all.end()),
              ElementsAre(RollTip("扫荡500次BOSS成功"), Tip("扫荡500次BOSS成功"), Save()));
}

}  // namespace
}  // namespace biluo
