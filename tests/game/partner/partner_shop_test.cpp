/*
 * Checks the partner's shop from two sides: ShopList, ShopCost and CheckShopBuy are called
 * directly with hand-made or table items, and the shop panel is driven by presses below
 * "Partner/". The fixture opens the partner window, and a test that uses the panel calls OpenShop
 * before it touches a cell. Coins, level and learnt skills are written straight into the partner's
 * record, which the window reads too; results come back through labels, tips, toasts, the bag and,
 * for the order of events, a StepRecorder.
 */
#include <gmock/gmock.h>

#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/load_config.h"
#include "game/core/records/player.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_shop.h"
#include "game/partner/partner_window.h"
#include "support/game_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

using ::testing::ElementsAreArray;

std::vector<std::string> Ids(const std::vector<Item2>& items) {
  std::vector<std::string> ids;
  for (const Item2& item : items) ids.push_back(item.id);
  return ids;
}

// LSprice stays at its default here, so a test about cost has to set it. The level given is the
// one the partner must have reached for the item to be listed.
Item2 Stock(const std::string& id, const std::string& kind, int level) {
  Item2 item;
  item.id = id;
  item.bigType = kind;
  item.useLevel = level;
  item.shop = 1;
  return item;
}

class PartnerShopTest : public GameTest {
 protected:
  // The player's level has to be set before the press, because the partner window refuses to open
  // below 70.
  void SetUp() override {
    GameTest::SetUp();
    player().level = 70;
    partner().level = 30;
    game.Press("DownFunction/Partner");
  }

  void Press(const std::string& path) { game.Press("Partner/" + path); }
  std::string TextAt(const std::string& path) const { return PlainText(game.TextAt("Partner/" + path)); }
  static PlayerCopy& partner() { return player().pc; }
  static PartnerBag& bag() { return PartnerWindow::instance->bag(); }
  // The shop lies two presses deep, behind the cave panel of the Other tab. LSShop paths are meant
  // to be pressed only after this.
  void OpenShop() {
    Press("DownFunction/Other");
    Press("Other/DongFuPanel/Shop");
  }
  // Reads the whole toast area in child order, so back() is the newest toast and earlier ones may
  // still be in the list. That is why the tests look for one entry instead of comparing the full
  // list.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> shown;
    for (const Node& toast : game.Find("Partner/ToastTip").children())
      shown.push_back(PlainText(toast.text("Text").value()));
    return shown;
  }
  // GetBagItem gives null when the bag has no stack of that id, which counts as 0 here.
  int64_t Held(const std::string& id) const {
    const Item2* stack = GetBagItem(bag(), id);
    return stack ? stack->count : 0;
  }
};

TEST_F(PartnerShopTest, ListsByLevelAndAddsTheOnceOnlyBooksAbove60) {
  const std::vector<Item2> stock = {Stock("50101", "材料", 1), Stock("90101", "宝石", 15), Stock("90201", "宝石", 40),
                                    Stock("64106", "道具", 61)};
  // Level 15 is within 30 and level 40 is not, so one of the two gems is left.
  EXPECT_THAT(Ids(ShopList(stock, "Gem", 30)), ElementsAreArray({"90101"}));
  // The Prop tab takes the material as well as the prop, since only gems are kept apart. 64106
  // needs 61 and drops out at 60.
  EXPECT_THAT(Ids(ShopList(stock, "Prop", 60)), ElementsAreArray({"50101"}));
  // 62102 and 62103 are not in the stock passed in: ShopList appends them itself from level 61,
  // after the stocked items. The gem tab below does not get them.
  EXPECT_THAT(Ids(ShopList(stock, "Other", 61)), ElementsAreArray({"50101", "64106", "62102", "62103"}));
  EXPECT_THAT(Ids(ShopList(stock, "Gem", 61)), ElementsAreArray({"90101", "90201"}));
}

TEST_F(PartnerShopTest, BuysTenForTheirPriceAndRefusesWhatItCannotPay) {
  // Exactly ten books at 800 each, so the purchase of ten leaves 0 and the single one after it has
  // to fail.
  partner().lingshi = 8000;
  OpenShop();
  ASSERT_EQ(TextAt("Other/LSShop/PropGroup/Image_2/Nick"), "狂风剑法");
  // Walks the cells until the first inactive one, which relies on the page being filled from cell
  // 0 without gaps.
  for (int cell = 0; game.Find(Cat("Partner/Other/LSShop/PropGroup/Image_", cell)).active(); ++cell) {
    EXPECT_THAT(TextAt(Cat("Other/LSShop/PropGroup/Image_", cell, "/Nick")), Not(testing::AnyOf("天罚", "越战越勇")))
        << "the once-only books wait for 61";
  }
  Press("Other/LSShop/PropGroup/Image_2/Icon");
  EXPECT_EQ(TextAt("Other/LSShop/ShowShopItem/Price"), "800K币");
  Press("Other/LSShop/ShowShopItem/BuyTen");
  EXPECT_EQ(partner().lingshi, 0);
  EXPECT_EQ(Held("62101"), 10);
  // Spending is logged as a negative sum, so the log moves by -8000 while the balance drops by
  // 8000.
  EXPECT_EQ(player().pc.log.reducelingshi, -8000);
  EXPECT_THAT(Toasts(), ::testing::Contains("购买成功，失去K币*8000"));

  Press("Other/LSShop/ShowShopItem/BuyOne");
  EXPECT_EQ(PlainText(game.Tip()), "你需要去找一些宝藏或者打败一些怪物，以赚取更多的财富。");
  EXPECT_EQ(Held("62101"), 10);
  game.Dismiss();
  Press("Other/LSShop/ShowShopItem/Return");

  Press("Other/LSShop/TopFunction/Gem");
  // The gems on offer at level 30 do not fill one page, so the first DownPage already meets the
  // end.
  Press("Other/LSShop/DownPage");
  EXPECT_EQ(Toasts().back(), "已经是最后一页了");
}

TEST_F(PartnerShopTest, EveryTabButTheGemsListsTheSameItems) {
  OpenShop();
  for (const char* tab : {"Collection", "Equipment", "Material", "Book", "Other", "Prop"}) {
    Press(Cat("Other/LSShop/TopFunction/", tab));
    EXPECT_EQ(TextAt("Other/LSShop/PropGroup/Image_2/Nick"), "狂风剑法") << tab;
  }
  // At level 30 the gem tab sells the four kinds of level 1; the higher levels open at 60 and 120.
  Press("Other/LSShop/TopFunction/Gem");
  EXPECT_EQ(TextAt("Other/LSShop/PropGroup/Image_0/Nick"), "1级攻击宝石");
  // Cell 3 active and cell 4 inactive together pin the count at four.
  EXPECT_TRUE(game.Find("Partner/Other/LSShop/PropGroup/Image_3").active());
  EXPECT_FALSE(game.Find("Partner/Other/LSShop/PropGroup/Image_4").active());
}

TEST_F(PartnerShopTest, RefusesASecondOnceOnlyBookAndAPriceThatWouldPayTheBuyer) {
  // Far more than either book costs, so a refusal below cannot come from a lack of coins.
  partner().lingshi = 3e9f;
  partner().skilllist[2].id = "62102";
  const Item2 book = *Tables().GetItem("62102");
  EXPECT_EQ(CheckShopBuy(partner(), book, 1)->text, "该技能只能购买1次");
  // An empty result means the purchase may go ahead. 62103 is also a once-only book, but no skill
  // slot holds it yet.
  EXPECT_FALSE(CheckShopBuy(partner(), *Tables().GetItem("62103"), 1));

  Item2 dear = Stock("50101", "材料", 1);
  dear.LSprice = 300000000;
  // In a signed 32-bit integer the product would wrap to 3,000,000,000 - 4,294,967,296 =
  // -1,294,967,296, a cost that any balance could pay.
  EXPECT_EQ(ShopCost(dear, 10), 3000000000);  // beyond 32 bits
  partner().lingshi = 2e9f;
  EXPECT_TRUE(CheckShopBuy(partner(), dear, 10));
  // Taking away a cost of -5 would add 5 coins, so a negative price has to be refused however rich
  // the partner is.
  dear.LSprice = -5;
  EXPECT_TRUE(CheckShopBuy(partner(), dear, 1));
}

// The once-only book that is learnt already is refused on the main screen's tip, which shows above the window and
// closes, and nothing is saved; too few K coins are refused on the window's tip, and the bag is saved as after a
// purchase.
TEST_F(PartnerShopTest, EachPurchaseSpeaksAndSavesInTurn) {
  using ::testing::ElementsAre;
  // The once-only books are listed from 61, so the level must be set before the shop is opened.
  partner().level = 61;
  // Pays for one book at 800 and leaves 200, which makes the second press of BuyOne fail for lack
  // of coins.
  partner().lingshi = 1000;
  partner().skilllist[2].id = "62102";
  OpenShop();
  const std::string book = Tables().GetItem("62102")->nick;
  // Finds the book by its name because its cell depends on how much stock comes before it. The
  // assertion in the loop ends the test at the end of the page if the book is not there.
  int cell = 0;
  while (TextAt(Cat("Other/LSShop/PropGroup/Image_", cell, "/Nick")) != book) ASSERT_LT(++cell, kPartnerPageCells);
  StepRecorder steps(game);

  Press(Cat("Other/LSShop/PropGroup/Image_", cell, "/Icon"));
  // Marked after the item is opened, so only what BuyOne causes is compared.
  size_t mark = steps.Mark();
  Press("Other/LSShop/ShowShopItem/BuyOne");
  EXPECT_THAT(steps.Since(mark), ElementsAre(Tip("该技能只能购买1次")));
  EXPECT_EQ(PlainText(game.Tip()), "该技能只能购买1次");
  game.Press("@tip/Return");  // not covered by the window
  EXPECT_EQ(game.Tip(), "");
  Press("Other/LSShop/ShowShopItem/Return");

  Press("Other/LSShop/PropGroup/Image_2/Icon");  // 狂风剑法, 800 K coins
  mark = steps.Mark();
  Press("Other/LSShop/ShowShopItem/BuyOne");
  EXPECT_THAT(steps.Since(mark), ElementsAre(Toast("增加了 1 个 狂风剑法"), Toast("购买成功，失去K币*800"), Save()));
  mark = steps.Mark();
  Press("Other/LSShop/ShowShopItem/BuyOne");
  EXPECT_THAT(steps.Since(mark),
              ElementsAre(PartnerTip("你需要去找一些宝藏或者打败一些怪物，以赚取更多的财富。"), Save()));
}

}  // namespace
}  // namespace biluo
