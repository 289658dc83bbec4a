/*
 * Covers the traders of the event tab: the price lists, the batch sizes, the limited scroll and
 * the exchange of gems. The rules are mostly tested by calling the shop functions directly with
 * amounts just at and just past a limit. Where a batch button or a choice in a list matters, the
 * test goes through the tab instead.
 */
#include "cave_test.h"
#include "game/cave/gem_exchange.h"
#include "game/cave/material_shops.h"
#include "game/core/item_factory.h"

namespace biluo {
namespace {

TEST_F(CaveTest, PriceListsFollowRebirthsAndLevel) {
  player().rb = 3;
  EXPECT_EQ(PriceList(kStoneShop, 10).at(2).price, 262);
  for (const MaterialShop* shop : {&kStoneShop, &kSuperBookShop}) {
    // An item's name in the list must be one that NewItem can build, or the row could be paid for
    // without anything to hand over.
    for (const ShopRow& row : PriceList(*shop, 1)) EXPECT_TRUE(NewItem(row.item)) << row.item;
  }
  player().level = 350;
  EXPECT_EQ(PriceList(kStoneShop, 1).size(), 3u);
  EXPECT_EQ(EffectiveBatch(1000), 1000);
  // One level more turns a batch of 1000 into 10,000,000, while a batch of 10,000 keeps its size.
  player().level = 351;
  EXPECT_EQ(EffectiveBatch(1000), 10'000'000);
  EXPECT_EQ(EffectiveBatch(10'000), 10'000);
}

TEST_F(CaveTest, AHugePriceIsRefusedAndDoesNotWrap) {
  player().level = 400;
  player().cardB = true;
  // The player holds two billion pages, close to the largest 32-bit number. A price past that
  // range must be refused and not wrap round to a small or negative one.
  game.Give("天罚残页", 2'000'000'000);
  Open("Event");
  PressAndConfirm("Other/Event/SuperBookMan");
  PressAndConfirm("Other/Event/ShopMan/Million");
  game.Press("Other/Event/ShopMan/Item7");
  EXPECT_THAT(game.Tip(), HasSubstr("不能超过20亿"));
}

TEST_F(CaveTest, TheLimitedScrollIsSoldSinglyAndCountsOnlyPurchases) {
  const ShopRow scroll = PriceList(kStoneShop, 10).at(0);
  game.Give("小魔石", 1499);
  BuyRow(kStoneShop, scroll);
  // A purchase that fails for want of one stone must not use up one of the three.
  EXPECT_EQ(player().log.nineSpeed, 3);
  game.Give("小魔石", 4501);
  for (int press = 0; press < 4; ++press) BuyRow(kStoneShop, scroll);
  EXPECT_EQ(game.Tip(), "此物品限购三次，剩余次数：0");
  EXPECT_EQ(game.Count("卷轴·九级速度"), 3);
  // The bag held 6000 stones; three scrolls at 1500 leave 1500, so the fourth press cost nothing.
  // The row comes from a list for batches of ten, yet each press gives one scroll.
  EXPECT_EQ(game.Count("小魔石"), 1500);
}

TEST_F(CaveTest, GemsNeedMoreThanTheirPrice) {
  const ItemPtr plain = GemsOfLevel(6).at(0), primal = GemsOfLevel(12).at(0);
  player().log.gemstoneScore = plain->yBprice;
  NewMethod7(*plain, 1);
  // Points equal to the price are not enough. One point more buys the gem and is left over.
  EXPECT_EQ(game.Count(plain->nickName), 0);
  ++player().log.gemstoneScore;
  NewMethod7(*plain, 1);
  EXPECT_EQ(game.Count(plain->nickName), 1);
  EXPECT_EQ(player().log.gemstoneScore, 1);

  // Points are plentiful here, so the refusal can only come from YB, which must likewise exceed
  // the 100,000.
  player().log.gemstoneScore = 1e11f;
  player().YB = 100'000;
  NewMethod7(*primal, 10);
  EXPECT_EQ(game.Tip(), "兑换鸿蒙宝石需要消耗10w元宝");
  ++player().YB;
  NewMethod7(*primal, 10);
  EXPECT_EQ(game.Count(primal->nickName), 10);
  EXPECT_EQ(player().YB, 1);
}

TEST_F(CaveTest, TheHighestGemsTakeSandAndFiveOfTheLevelBelow) {
  player().log.gemstoneScore = 2;
  game.Give("力量宝石[皇]", 4);
  game.Give("体力宝石[皇]", 3);
  Open("Event");
  PressAndConfirm("Other/Event/GemStoneMan");
  PressAndConfirm("Other/Event/ShopManStone/Ten");
  const auto choose = [&] {
    game.Dismiss();
    game.Choose("Other/Event/ShopManStone/Dropdown15", 0);
  };
  choose();
  EXPECT_EQ(game.Tip(), "280级才可以兑换当前等级宝石");
  game.Dismiss();
  // With the toggle on, the level is no longer asked for and the sand is asked for instead.
  game.Choose("Other/Event/ShopManStone/Toggle", 1);
  choose();
  EXPECT_THAT(game.Tip(), HasSubstr("星河紫砂"));

  game.Give("星河紫砂", 1);
  choose();
  EXPECT_EQ(game.Count("生命宝石[帝]"), 1);
  // Five gems are taken across stacks: all four strength gems and one of the three others. The
  // sand is used up too, and the points stay as they were.
  EXPECT_EQ(game.Count("体力宝石[皇]"), 2);
  EXPECT_EQ(Bag().itemList.size(), 2u);
  EXPECT_EQ(player().log.gemstoneScore, 2);
}

}  // namespace
}  // namespace biluo
