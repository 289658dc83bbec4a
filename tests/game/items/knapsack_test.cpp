/*
 * Checks the bag's own rules by calling it directly: how stacks grow and shrink, when places run
 * out, and how a trade is settled. Giving and taking answer with a bool, and a refusal must leave
 * the contents as they were. A trade goes through Check, which returns a refusal or nothing, and
 * only then through Apply. The last tests go through a restart and through the bag page, which
 * shows changes to the list once it is redrawn.
 */
#include "game/core/item_factory.h"
#include "game/items/bag_page.h"
#include "game/items/bag_test.h"

namespace biluo {
namespace {

TEST_F(BagTest, OnlyAnExistingStackShrinksHugeAmountsAndCountsThem) {
  game.Give("玄星石", 10'000'000);
  EXPECT_EQ(game.Count("玄星石"), 10'000'000);
  EXPECT_EQ(player().mo.xxs, 0);
  game.Give("玄星石", 10'000'000);
  // The second gift meets a stack and adds 9,900,000 instead of 10,000,000; the first founded the
  // stack and arrived whole.
  EXPECT_EQ(game.Count("玄星石"), 19'900'000);
  game.Give("玄星石", 9'600'000);
  // Covers the second and third gifts only, 100,000 less than their sum of 19,600,000.
  EXPECT_EQ(player().mo.xxs, 19'500'000);
  game.Give("玄星石", 5'000'000'000);
  EXPECT_GT(game.Count("玄星石"), 5'000'000'000);
  // The stack goes past 32 bits, while this counter stops at the largest int instead of wrapping
  // round.
  EXPECT_EQ(player().mo.xxs, std::numeric_limits<int>::max());
}

TEST_F(BagTest, ARefusedRemovalChangesNothing) {
  game.Give("龙鳞", 3);
  game.Give("龙血石", 1);
  // 025 answers both too large and negative counts, 008 a known item that is not in the bag, and
  // 027 a name that does not exist.
  for (const auto& [name, count, code] :
       {std::tuple{"龙鳞", 5, "025"}, {"龙鳞", -1, "025"}, {"面包", 1, "008"}, {"无此物", 1, "027"}}) {
    EXPECT_FALSE(Bag().Take(name, count));
    EXPECT_THAT(Tip(), HasSubstr(code));
  }
  EXPECT_EQ(game.Count("龙血石"), 1);
  EXPECT_TRUE(Bag().Take("龙鳞", 3));
  EXPECT_EQ(Bag().FindItem("龙鳞"), nullptr);
  EXPECT_EQ(game.Count("龙血石"), 1) << "a stack is still found after it has moved";
}

TEST_F(BagTest, BothBagsOvershootTheirLimitAndThenRefuse) {
  // With a limit of 500, new stacks are accepted up to 505. After that only an item that already
  // has a stack still goes in.
  FillBagTo(504);
  EXPECT_TRUE(Bag().Give({NewItem("龙鳞"), 1}));
  EXPECT_FALSE(Bag().Give({NewItem("龙血石"), 1}));
  EXPECT_TRUE(Bag().Give({NewItem("龙鳞"), 1}));

  player().log.maxBagCount = 1;
  const EquipmentPtr first = AddPiece(Slot::Ring, 10);
  EXPECT_TRUE(Bag().Give(std::make_shared<Equipment>(*first)));
  // The copy carries the id of the first piece, so the bag has to give it a new one to keep the
  // two apart.
  EXPECT_NE(Bag().equipmentList[1]->id, first->id);
  EXPECT_FALSE(Bag().Give(std::make_shared<Equipment>(*first)));
}

TEST_F(BagTest, RecyclingPaysOnlyForWhatLeftTheBag) {
  Bag().Give({NewItemById("9001003"), 12});
  // A copy that still says 12 after the stack is gone. The second call finds nothing to remove, so
  // 12 × 3000 is paid once.
  Item gems = *Bag().FindItemById("9001003");
  gems.yBprice = 3000;
  gems.RecoveryGem();
  gems.RecoveryGem();
  EXPECT_EQ(player().log.gemstoneScore, 36'000);

  game.Give("100元宝", 20'000'000);
  // One call takes at most 15,900,000 of this stack and pays for just those; the rest stays.
  EXPECT_EQ(Bag().TakeAllYB(), 100.0f * 15'900'000);
  EXPECT_EQ(game.Count("100元宝"), 4'100'000);
}

TEST_F(BagTest, ATradeIsCheckedAsAWhole) {
  game.Give("绿松石", 50);
  player().gold = 100;
  FillBagTo(505);
  // Lines for the same item are added up, so 30 and 30 exceed the 50 held. Paying 49 leaves a
  // stack of one and frees no place in the full bag.
  const std::pair<Trade, std::string> refused[] = {
      {{.pay = {{"绿松石", 30}, {"绿松石", 30}}}, "绿松石不足"},
      {{.pay = {{"绿松石", 1}, {Currency::Gold, 101}}}, "金币不足"},
      {{.pay = {{Currency::Yuanbao, -1}}}, "无效物品"},
      {{.get = {{"无此物", 1}}}, "无效物品"},
      {{.pay = {{"绿松石", 49}}, .get = {{"空冥石", 1}}}, "背包已满，请及时清理"}};
  for (const auto& [trade, text] : refused) EXPECT_EQ(Bag().Check(trade).value().text, text);

  // Paying all 50 empties a stack, and the new item takes its place though the bag was full.
  const Trade trade{.pay = {{"绿松石", 50}, {Currency::Gold, 100}},
                    .get = {{"空冥石", 1}, {Currency::SpiritStones, 7}}};
  ASSERT_FALSE(Bag().Check(trade));
  Bag().Apply(trade);
  EXPECT_EQ(game.Count("绿松石"), 0);
  EXPECT_EQ(game.Count("空冥石"), 1);
  EXPECT_EQ(player().gold, 0);
  EXPECT_EQ(player().lingshi, 7);
}

TEST_F(BagTest, BoughtPlacesSurviveARestart) {
  game.Give("星澜袋", 4);
  // Four bags add 20 places to the 500. The restart reads them back without a separate save here,
  // since the use saved them.
  Use("星澜袋", "4");
  game.Start();
  EXPECT_EQ(player().log.maxItemBagCount, 520);
}

TEST_F(BagTest, ThePageTurnsAndFallsBackWhenItsEntriesGo) {
  FillBagTo(28);
  // The raised quality sends this entry behind the other 27, so it stands alone on the second
  // page.
  Bag().itemList.front()->quality = 5;
  game.Press("DownFunction/Article");
  game.Dismiss();
  game.Press("UpFunction/FunctionBar_Article/Other");
  EXPECT_EQ(game.TextAt("Article/Max"), "28/500");
  EXPECT_FALSE(game.Find("Article/Up").active());
  game.Press("Article/Down");
  EXPECT_EQ(PlainText(game.TextAt("Article/Viewport/Content/KnapsackItem0/Text")), "杂物0");
  EXPECT_FALSE(game.Find("Article/Viewport/Content/KnapsackItem1").active());

  // Leaves 27 entries, which fit on one page, so the second page no longer exists and the view
  // must step back.
  Bag().itemList.pop_back();
  BagView().Redraw();
  EXPECT_EQ(BagView().page, 1);
  EXPECT_FALSE(game.Find("Article/Down").active());
}

}  // namespace
}  // namespace biluo
