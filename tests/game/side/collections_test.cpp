/*
 * Checks the collections of the outer city: relics, holy attire, war souls and the infusion of
 * equipment. The panel tests open a door, press a slot and confirm in the dialog, where the
 * conditions are checked and the price is taken. The rest ask the price and summary functions
 * directly. The bag starts empty so that the remaining material can be counted exactly.
 */
#include "game/side/collections.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "support/game_test.h"

namespace biluo {
namespace {

constexpr char kRelicSlots[] = "Fight/CityPanel/Sacraments/Scroll View/Viewport/Content/Item";

class Collections : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Bag().itemList.clear();
  }

  // Through its door in the outer city.
  void Open(const std::string& panel) {
    game.Find("Fight/OutCity").Show();
    game.Press("Fight/OutCity/" + panel);
    game.Wait(0.05);
  }
};

TEST_F(Collections, ARelicSlotOpensForMoreThanItsPriceAndShowsInTheSummary) {
  Open("Sacraments");
  // Exactly the price is not enough: the first slot costs 500 and is refused with 500 in the bag,
  // after the confirmation rather than before it.
  game.Give("圣器碎片", 500);
  game.Press(Cat(kRelicSlots, 0));
  EXPECT_THAT(game.Tip(), HasSubstr("是否消耗500个 <color=red>圣器碎片</color> 开启第1个圣器"));
  game.Press("@tip/Return");
  EXPECT_EQ(game.Tip(), "材料不足，可在仙界副本或者仙界商店获取");
  EXPECT_EQ(player().xo.sacraments2[0], 0);
  game.Dismiss();

  // Tops the 500 up to 10951, one more than slot 209 costs, so one piece is left. Both prices fit
  // 500 + 50 * slot. The slots before it are still closed, so they need not be opened in order.
  game.Give("圣器碎片", 10950 + 1 - 500);
  game.Press(Cat(kRelicSlots, 209));
  game.Press("@tip/Return");
  EXPECT_EQ(game.Tip(), "恭喜你开启了第210个圣器");
  EXPECT_EQ(Bag().Count("圣器碎片"), 1);
  EXPECT_FALSE(game.Find(Cat(kRelicSlots, 209)).button().interactable());
  EXPECT_EQ(game.TextAt("Fight/CityPanel/Sacraments/Text"), "当前圣器总加成：攻击+2%");

  for (const int slot : {3, 4}) player().xo.sacraments2[slot] = XianJieAtt::kOwned;
  EXPECT_EQ(CollectionSummary(kRelics, player().xo), "当前圣器总加成：攻击+6%");
}

TEST_F(Collections, PricesAndSummariesFollowTheirSlots) {
  EXPECT_EQ(SlotPrice(kHolyAttire, 209), 27670);
  EXPECT_EQ(SlotPrice(kWarSouls, 49), 13250);
  for (int slot = 0; slot < 4; ++slot) player().xo.fireInfinite[slot] = XianJieAtt::kOwned;
  EXPECT_EQ(CollectionSummary(kWarSouls, player().xo), "当前武魂总加成：防御+20%，生命+20%，攻击+20%");
  // Prices grow by about 19 percent from slot to slot instead of by a fixed sum: 500, 595, 708,
  // and already 2393 at slot 9.
  for (const auto& [slot, price] : {std::pair{0, 500}, {1, 595}, {2, 708}, {9, 2393}, {25, 38747}}) {
    EXPECT_EQ(InfusionPrice(slot), price) << slot;
  }
}

TEST_F(Collections, TheInfusionWantsEightPiecesOfItsLevelAndMoreStonesThanItsPrice) {
  Open("GiveMagic");
  for (int slot = 0; slot < Slot::kMainCount; ++slot) {
    // One piece is a level short, which gives the 7/8 in the refusal. The level is written
    // straight into the record, so the bag is told through NoteChange.
    player().equipmentlist[slot].level = slot == 0 ? 298 : 299;
    Bag().NoteChange(player().equipmentlist[slot]);
  }
  player().lingshi = 10000;
  const std::string row = "Fight/CityPanel/GiveMagic/Scroll View/Viewport/Content/Item0 (0)/";
  game.Press(row + "Button");
  EXPECT_THAT(game.Tip(), HasSubstr("注灵需要集齐8件对应的神装并且消耗500灵石"));
  game.Press("@tip/Return");
  EXPECT_THAT(game.Tip(), HasSubstr("青冥神装需要集齐<color=red>7/8</color>件"));
  game.Dismiss();

  player().equipmentlist[0].level = 299;
  Bag().NoteChange(player().equipmentlist[0]);
  // Now the pieces are complete and the stones equal the price, which is still refused; 501 passes
  // below and leaves 1.
  player().lingshi = 500;
  game.Press(row + "Button");
  game.Press("@tip/Return");
  EXPECT_THAT(game.Tip(), HasSubstr("500/500</color>灵石"));
  game.Dismiss();

  player().lingshi = 501;
  game.Press(row + "Button");
  game.Press("@tip/Return");
  EXPECT_EQ(game.Tip(), "注灵成功\n灵石-500\n攻防血增加3%");
  EXPECT_EQ(player().lingshi, 1);
  EXPECT_TRUE(player().xo.szZhuLing[0]);
  EXPECT_EQ(game.TextAt(row + "Button/Text"), "已注灵");
  EXPECT_FALSE(game.Find(row + "Button").button().interactable());
}

}  // namespace
}  // namespace biluo
