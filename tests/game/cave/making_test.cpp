/*
 * Tests the making tab: batches of cloth, conversion of cloth, remaking, god pieces and suits. The
 * batch size and the remake rules are entered on the settings tab first and take effect when the
 * making tab's buttons are pressed. A batch goes on over time after the press, so its tests either
 * wait for the end or step in before it. Materials are mostly handed out in exact amounts, so that
 * what remains shows the price.
 */
#include "cave_test.h"
#include "game/cave/suit_making.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {
namespace {

class MakingTest : public CaveTest {
 protected:
  // Leaves a batch running: the caller has to wait or interrupt it. The bag limit of 500 leaves
  // room for the 120 pieces that the cloth allows.
  void StartBatch(int count) {
    player().log.maxBagCount = 500;
    game.Give("棉布1级", 120);
    Open("Set");
    game.Type(Setting("MakeEquipment/InputField"), Cat(count));
    Open("Make");
    game.Press("Other/Make/Make");
  }
  // Has to hold however a batch ended, whether finished, short of cloth or cut off: the overlay is
  // gone and selllog is on.
  void ExpectBatchOver() {
    EXPECT_FALSE(game.Find("Occlusion").shown());
    EXPECT_TRUE(VivazEvud::instance->selllog);
  }

  const std::string kFirstSlot = "Other/Make/SelectEquipment/GemItem0";
};

TEST_F(MakingTest, ABatchUsesAllTheClothBehindTheOverlay) {
  StartBatch(999);
  EXPECT_TRUE(game.Find("Occlusion").shown());
  game.Wait(2);
  ExpectBatchOver();
  EXPECT_EQ(Bag().equipmentList.size(), 120u);
  // Progress is measured against the 120 pieces the cloth allows and not the 999 asked for: 100 of
  // 120 is 83.33%.
  EXPECT_THAT(game.BattleLog(), AllOf(HasSubstr("已经制作完成83.33%"), HasSubstr("制作成功，消耗 棉布1级+120个")));
}

TEST_F(MakingTest, ABatchThatRunsOutReportsWhatItMade) {
  StartBatch(120);
  // Taken while the batch is under way, so its size was already fixed at 120 when the cloth runs
  // out. The log must name the 60 really used.
  Bag().Take("棉布1级", 60);
  game.Wait(2);
  ExpectBatchOver();
  EXPECT_EQ(game.Tip(), "缺少 棉布1级");
  EXPECT_THAT(game.BattleLog(), HasSubstr("棉布1级+60个"));
}

TEST_F(MakingTest, AnInterruptedBatchRestoresEverything) {
  StartBatch(120);
  // There is no wait here: hiding the tab must end the batch and clean up at once.
  game.Find("Other").Hide();
  ExpectBatchOver();
}

TEST_F(MakingTest, ClothConvertsInWholeLots) {
  game.Give("棉布3级", 500);
  Open("Make");
  game.Choose("Other/Make/Material", 7);
  // Exactly 500 is still refused, on choosing as well as on pressing.
  EXPECT_EQ(game.Tip(), "没有 棉布3级 或者数量不2足500");
  game.Dismiss();
  game.Press("Other/Make/Make");
  EXPECT_EQ(game.Tip(), "你还没有棉布3级兑换玄星石");
  game.Dismiss();

  game.Give("棉布3级", 500);
  game.Choose("Other/Make/Material", 7);
  game.Press("@tip/Return");
  // 1000 pieces give 6 stones and 4 stay, so 996 are used, which is 166 for each stone. The
  // exchange happens only once the tip's button is pressed.
  EXPECT_EQ(game.Count("玄星石"), 6);
  EXPECT_EQ(game.Count("棉布3级"), 4);
}

TEST_F(MakingTest, RemakingPaysOnlyTheRoundsRun) {
  player().level = 55;
  Equipment& ring = Wear(Piece(Slot::Ring, 50, 7));
  ring.intensifyLV = 5;
  // Returns the stones that this one remake used. The limit of 9999 rounds is far above what the
  // tests reach, so something else has to end the run.
  const auto remake = [&](std::vector<int> ticked) {
    Open("Set");
    game.Type(Setting("ReMakeEquipment/InputField"), "9999");
    for (const int number : ticked) game.Choose(Setting(Cat("ReMakeEquipment/RemakeToggle (", number, ")")), 1);
    Open("Make");
    const int64_t before = game.Count("重铸石");
    game.Press("Other/Make/ReMake");
    PressAndConfirm(kFirstSlot);
    return before - game.Count("重铸石");
  };
  game.Give("重铸石", 500);
  // 500 stones are not enough to start, and none may be lost. With 1500 in the bag and nothing
  // ticked, the run costs 501.
  EXPECT_EQ(remake({}), 0);
  game.Give("重铸石", 1000);
  EXPECT_EQ(remake({}), 501);
  EXPECT_EQ(CountOf(ring.qualityName, "★"), 7);
  EXPECT_EQ(ring.intensifyLV, 0);
  EXPECT_EQ(remake({21, 12}), 1);  // a ring never has defence
  // A cost below 501 shows that the ticked properties ended the run early, and the ring must then
  // carry them together.
  EXPECT_LT(remake({5, 14, 19}), 501);
  EXPECT_TRUE(ring.attack > 0 && ring.strongPoint > 0 && ring.crit > 0);
}

TEST_F(MakingTest, AFullGodSetOpensTheNextTierAndPassesOnItsUpgrades) {
  player().level = 205;
  WearGodSet(330, 155);
  Equipment& ring = player().equipmentlist[Slot::Ring];
  ring.organ = 3;
  ring.intensifyLV = 9;
  game.Give("玄星石", 400);
  game.Give("极冰石胆", 80);
  Open("Make");
  game.Press("Other/Make/GodEquipment");
  PressAndConfirm(kFirstSlot);
  // The slot now holds the higher piece, which takes over organ and intensifyLV from the old ring
  // and comes locked.
  EXPECT_EQ(std::tuple(ring.level, ring.organ, ring.intensifyLV, ring.lockItem), std::tuple(205.f, 3, 9.f, true));
  EXPECT_TRUE(Bag().itemList.empty());
  game.Press(kFirstSlot);
  EXPECT_THAT(game.Tip(), HasSubstr("不能重复兑换1"));

  // One ordinary piece breaks the set, and the button then refuses before any slot is chosen.
  Wear(Piece(Slot::Shoes, 100, 5));
  Open("Make");
  game.Press("Other/Make/GodEquipment");
  EXPECT_EQ(game.Tip(), "需要穿戴一套神装才可以升级更高级的神装");
}

TEST_F(MakingTest, AGodPieceForTheBagIsPaidOnlyWhenItFits) {
  player().level = 105;
  Wear(Piece(Slot::Ring, 100, 5));
  game.Give("玄星石", 100);
  game.Give("极冰石胆", 20);
  Open("Make");
  game.Press("Other/Make/GodEquipment");
  // The full bag comes first: the refused attempt must leave the 100 stones untouched, because the
  // second attempt pays with them.
  for (const int room : {0, 1}) {
    player().log.maxBagCount = static_cast<float>(room);
    PressAndConfirm(kFirstSlot);
    EXPECT_EQ(game.Count("玄星石"), room ? 0 : 100);
    EXPECT_EQ(std::ssize(Bag().equipmentList), room);
  }
}

TEST_F(MakingTest, SuitsCostAndReturnByThePiecesLevel) {
  const auto held = [&] { return std::tuple(game.Count("精金石"), game.Count("坦桑石"), game.Count("大魔石")); };
  Equipment& ring = Wear(Piece(Slot::Ring, 100, 5));
  // Exactly enough to bring a level 100 ring to the third stage. One stone more or less in any
  // price would leave a remainder or stop the loop early.
  game.Give("精金石", 80 + 98 + 121);
  game.Give("坦桑石", 18 + 22);
  game.Give("大魔石", 3);
  ASSERT_TRUE(PrepareSuit(ring, kAttackSuit));
  while (NewMethod1(ring)) {
  }
  EXPECT_EQ(game.Tip(), "已经是顶级套装了");
  EXPECT_EQ(held(), std::tuple(0, 0, 0));
  // A piece that already carries a suit cannot be given another; only the swap turns attack into
  // defence, and it keeps the stage.
  EXPECT_FALSE(PrepareSuit(ring, kDefenceSuit));
  SwapSuitTypes();
  EXPECT_EQ(SuitLabel(ring), "[Lv100防御套装]3级");

  // The return follows the level the piece has now, not the one at which it was paid for: 529 come
  // back although 299 were spent.
  ring.level = 200;
  ASSERT_TRUE(DecomposeSuit(ring));
  EXPECT_EQ(held(), std::tuple(529, 81, 2));
  EXPECT_EQ(ring.suit, 0);
}

}  // namespace
}  // namespace biluo
