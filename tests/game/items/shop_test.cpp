/*
 * Buys from the shop through Purchase, reads what a tab offers through ListOffers, and once
 * presses through the shop window itself. The tab passed along selects the rules and the currency
 * of a purchase, so tests fill the matching balance first. They then compare the goods received
 * with the amount charged, and a refused purchase must change neither.
 */
#include "game/items/shop.h"

#include "game/items/bag_test.h"
#include "game/items/shop_rules.h"

namespace biluo {
namespace {

class ShopTest : public BagTest {
 protected:
  // Makes a new item each time, so the price is the item's own, and hands the count on unchecked,
  // since Purchase does the clamping.
  static bool Buy(const std::string& name, int tab, int count) { return Purchase(*NewItem(name), tab, count); }

  static bool Offers(int tab, const std::string& name) {
    return std::ranges::any_of(ListOffers(tab, {}), [&](const ItemPtr& offer) { return offer->nickName == name; });
  }
};

TEST_F(ShopTest, ThePillClimbsItsLadder) {
  // Prices by the number already bought. Counts outside 0 to 69 fall to the prohibitive
  // 2,000,000,000, which covers -1 as well as 70.
  const std::pair<int, int> steps[] = {{0, 100},           {3, 800},        {4, 1600},       {8, 4800},
                                       {9, 9600},          {19, 60'000},    {29, 160'000},   {39, 460'000},
                                       {49, 960'000},      {59, 1'960'000}, {69, 6'960'000}, {70, 2'000'000'000},
                                       {-1, 2'000'000'000}};
  for (const auto& [bought, price] : steps) {
    player().mo.HJBC = bought;
    EXPECT_EQ(Shop::NewMethod(), price);
  }
  player().mo.HJBC = 0;
  player().k2b = 1000;
  // Three are asked for but one is sold, at 100; the next costs 200, which leaves 700 of 1000.
  Buy("玄灵丹", Shop::kBlackMarketTab, 3);
  Buy("玄灵丹", Shop::kBlackMarketTab, 1);
  EXPECT_EQ(game.Count("玄灵丹"), 2);
  EXPECT_EQ(player().k2b, 700);
}

TEST_F(ShopTest, TheTypedCountIsClampedAndCharged) {
  // Counts below 1 become 1, and the ceiling is 99,999, one less than the cap on using items.
  for (const auto& [typed, bought] : {std::pair{0, 1}, {-3, 1}, {7, 7}, {200'000, 99'999}}) {
    Bag().itemList.clear();
    player().YB = 1e7f;
    Buy("宝石合成符", Shop::kPropTab, typed);
    EXPECT_EQ(game.Count("宝石合成符"), bought);
    EXPECT_EQ(player().YB, 1e7f - NewItem("宝石合成符")->yBprice * static_cast<float>(bought));
  }
}

TEST_F(ShopTest, ARefusalChargesNothing) {
  // Rich enough that the first two refusals come from the limits on a purchase and not from the
  // balance.
  player().YB = player().k2b = 1e12f;
  // Two purchases remain, so asking for three is refused as a whole instead of being cut to two.
  player().shtc = 2;
  const struct {
    const char* name;
    int tab, count;
    const char* tip;
  } cases[] = {{"副本重置卡", Shop::kPropTab, 99'999, "单次购买不能超过10亿元宝"},
               {"龙纹黑金", Shop::kBlackMarketTab, 3, "剩余次数不足"},
               {"霸级宝石精华", Shop::kGodShopTab, 1, "18颗蛮级宝石"},
               {"天晶石", Shop::kGodShopTab, 1, "灵石不足"}};
  for (const auto& [name, tab, count, tip] : cases) {
    EXPECT_FALSE(Buy(name, tab, count));
    EXPECT_THAT(Tip(), HasSubstr(tip));
  }
  EXPECT_TRUE(Bag().itemList.empty());
  EXPECT_EQ(player().YB + player().k2b, 2e12f);

  FillBagTo(504);
  EXPECT_TRUE(Buy("面包", Shop::kPropTab, 1));
  // The second loaf could join the first one's stack, which the bag itself would allow, but the
  // shop refuses once 505 entries are held.
  EXPECT_FALSE(Buy("面包", Shop::kPropTab, 1));
}

TEST_F(ShopTest, OnlyTheListedBundlesAreHandedOverAsSomethingElse) {
  player().YB = player().k2b = 1e8f;
  Buy("100亿金币", 7, 3);
  Buy("50颗玄星石", Shop::kBlackMarketTab, 2);
  // Passed to Purchase directly, because Buy would make a new item without the price set here.
  // Despite its name this bundle stays one item.
  Item pills = *NewItem("10颗阴阳玄龙丹");
  pills.yBprice = 1;
  Purchase(pills, Shop::kPropTab, 1);
  EXPECT_EQ(player().gold, 3e10f);
  EXPECT_EQ(game.Count("玄星石"), 100);
  EXPECT_EQ(game.Count("10颗阴阳玄龙丹"), 1);
  // The gold went to the balance and took no place, which leaves the 玄星石 and the pill bundle.
  EXPECT_EQ(Bag().itemList.size(), 2u);
  EXPECT_EQ(player().shtc, 28);
}

TEST_F(ShopTest, TheGodShopWithdrawsWhatIsSoldOutOrLearned) {
  player().lingshi = 1'000'000;
  // Three are left in stock, so a request for ten is cut to three and charged for three.
  player().mo.lvv6 = 3;
  Buy("淡竹", Shop::kGodShopTab, 10);
  EXPECT_EQ(game.Count("淡竹"), 3);
  EXPECT_EQ(player().lingshi, 1'000'000 - 3 * NewItem("淡竹")->yBprice);
  // Knowing the higher skill withdraws both its own book and that of the lower 仙法·天罚, while a book
  // merely held in the bag is withdrawn too.
  player().mo.skillList.emplace_back().nickName = "仙法·真天罚";
  game.Give("仙法·治疗术", 1);
  for (const char* name : {"淡竹", "仙法·天罚", "仙法·真天罚", "仙法·治疗术"})
    EXPECT_FALSE(Offers(Shop::kGodShopTab, name));
  EXPECT_TRUE(Offers(Shop::kGodShopTab, "仙法·圣疗术"));
}

TEST_F(ShopTest, AnExpansionIsShownAndSoldAtItsComputedPrice) {
  player().YB = 5000;
  game.Press("DownFunction/Shop");
  // The cell is found by its label with the markup removed, so the test does not depend on its
  // position.
  for (const Node& cell : game.Find("Shop/Viewport/Content").children()) {
    if (PlainText(cell.text("Text").value()) == "纳戒") game.Press(cell.Path());
  }
  EXPECT_THAT(game.TextAt("ShowObject/Content/Image/Text"), HasSubstr("元宝价格:1048"));
  game.Press("ShowObject/Content/Use");
  // The amount charged must equal the price shown in the detail, 1048.
  EXPECT_EQ(player().YB, 5000 - 1048);
  EXPECT_EQ(player().log.buyBagcount, 6);
}

}  // namespace
}  // namespace biluo
