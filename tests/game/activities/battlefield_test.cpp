// The battlefield: the food sweep and the merit shop.
#include "game/activities/battlefield.h"
#include "activity_test.h"
#include "engine/containers.h"
#include "engine/strings.h"
#include "game/activities/battlefield_panel.h"
#include "game/core/load_config.h"
#include "game/items/knapsack.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

// The budget is held between 1e9 and 8e10. A typed 5 is raised to 1e9, both 9e10 and 80000000000
// come down to 8e10, and text that gives no usable number, such as NaN, falls back to the lower
// bound.
TEST(Battlefield, KillPricesAndBudgets) {
  // 52 and 53 sit on either side of a price step, so an off-by-one in the range shows up here as
  // 25 against 50.
  for (const auto& [cry, price] : {std::pair{0, 60}, {35, 25}, {52, 25}, {53, 50}})
    EXPECT_EQ(KillPrice(cry), price) << cry;
  for (const auto& [typed, budget] :
       {std::pair{"5", 1e9}, {"食物", 1e9}, {"NaN", 1e9}, {"9e10", 8e10}, {"80000000000", 8e10}}) {
    EXPECT_EQ(SweepBudget(typed), budget) << typed;
  }
}

class BattlefieldPanel : public ActivityTest {
 protected:
  // Level 105 is the lowest that may take part, which is why two tests drop it to 104 to see a
  // refusal.
  void SetUp() override {
    GameTest::SetUp();
    player().level = 105;
    player().log.maxItemBagCount = 200;
    // Sweep foods are taken out of the bag first, because the dialog lists the foods held and the
    // tests pick them by position and count them from zero.
    for (const ItemPtr& food : SweepFoods()) Bag().Remove(food->nickName, Bag().Count(food->nickName));
    OpenOn({2026, 5, 12}, 12);
  }
  void Press(const std::string& path) { game.Press("Role/Activity/Node/Panle_12/" + path); }
  // Appends a log entry with one win. The order of calls matters, as the last stage added becomes
  // the sweep target.
  void WinStage(const std::string& id) {
    LogCopy record;
    record.id = id;
    record.addcount = 1;
    player().logCopy.push_back(record);
  }
};

// Follows one sweep from refusal to payout: no won stage, the question about the target, the food
// dialog, the question about the budget, then the result.
TEST_F(BattlefieldPanel, FoodBecomesKillsAndWarMeritOfTheWonStage) {
  Press("MoppingUp");
  // A roll tip does not appear in the dialog that Tip reads, so an empty string here means that no
  // question was asked.
  EXPECT_EQ(game.Tip(), "") << "需要先进入战场击杀目标 is a roll tip";
  WinStage("5070231");
  WinStage("5070232");
  game.Give("牛排", 100);
  game.Give("面包", 3);
  Press("MoppingUp");
  EXPECT_THAT(game.Tip(), HasSubstr("是否扫荡 襄阳帅帐")) << "the later won stage is the target";
  game.Press("@tip/Return");
  // Two kinds of food are held and fill toggles 0 and 1, so toggle 2 has nothing to show.
  EXPECT_FALSE(game.Find("Role/Activity/Node/Panle_12/Dialog/Foodlist/Toggle (2)").active());
  game.Choose("Role/Activity/Node/Panle_12/Dialog/Foodlist/Toggle (1)", 1);  // 牛排, after 面包
  // 5 is far below the minimum, so the question that follows speaks of 10.0亿, the 1e9 that
  // SweepBudget gives for it.
  game.Type("Role/Activity/Node/Panle_12/Dialog/InputField", "5");
  Press("Dialog/StartMoppingup");
  EXPECT_THAT(game.Tip(), HasSubstr("当前设定为消耗10.0亿精力的食物"));
  game.Press("@tip/Return");
  EXPECT_THAT(TakeTip(), HasSubstr("此次战斗击杀目标9.6万"));
  EXPECT_EQ(game.Count("牛排"), 0);
  EXPECT_EQ(game.Count("面包"), 3) << "not selected";
  // 96,000 kills brought 6,720,000 merit, which works out at 70 a kill.
  EXPECT_EQ(player().activity.fff, 6'720'000);
  EXPECT_EQ(player().killDogCount, 96'000);
  EXPECT_EQ(game.TextAt("Role/Activity/Node/Panle_12/Value"), "当前战功值：672.0万");
}

TEST_F(BattlefieldPanel, TheShopSellsForMoreMeritThanThePriceAndLocksWhatItSold) {
  // Exactly the price of slot 8. A good needs more merit than it costs, so its button must stay
  // locked.
  player().activity.fff = 2'550'000;
  Press("FightShop");
  // Looks the slot up again on each call, since a purchase reopens the shop and the texts have to
  // be read from its new state.
  const auto slot = [&](int number) {
    return game.Find(Cat("Role/Activity/Node/Panle_12/Shop/Goods/NormalLevelItem", number));
  };
  EXPECT_THAT(slot(8).text("Text").value(), HasSubstr("阴阳玄龙丹"));
  EXPECT_FALSE(slot(8).button().interactable()) << "holding exactly the price is not enough";
  EXPECT_THAT(slot(12).text("Text").value(), HasSubstr("七星龙珠")) << "the dragon pills in place of a herb";
  // The shop is closed before the merit changes, so that opening it again works out its locks from
  // the new balance.
  Press("Shop/Return");

  player().activity.fff = 60'000'000;
  Press("FightShop");
  EXPECT_THAT(slot(2).text("Text").value(), HasSubstr("已使用</color>0/100"));
  game.Press(slot(2).Path());
  game.Press("@tip/Return");
  EXPECT_THAT(TakeTip(), HasSubstr("兑换成功，得到"));
  // The first essence cost 60,000,000 - 8,000,000 = 52,000,000. The next is offered at 67,600,000,
  // which is 1.3 times as much.
  EXPECT_EQ(player().activity.fff, 8'000'000);
  EXPECT_TRUE(Bag().FindItem("力量の本质")->lockItem);
  EXPECT_THAT(slot(2).text("Text").value(), HasSubstr("6760.0万")) << "a held essence raises the next price";

  Press("Shop/Return");
  player().level = 104;
  Press("FightShop");
  EXPECT_FALSE(game.Find("Role/Activity/Node/Panle_12/Shop").shown());
  EXPECT_EQ(player().activity.fff, 8'000'000);
}

// A meridian herb sells only while its allowance lasts, and no good for merit that only matches its price.
TEST_F(BattlefieldPanel, AHerbSellsWithinItsAllowance) {
  // The price covers the whole lot: 49 herbs at 305,000,000 merit make 14,945,000,000.
  const MeritGood herb{.name = "落葵", .price = 14'945'000'000.f, .count = 49, .herb = 1};
  // More than the price, so the first refusal can come only from the allowance and not from a lack
  // of merit.
  player().activity.fff = 2e10f;
  player().mo.lv1 = 0;
  EXPECT_EQ(std::get<Refusal>(CheckMeritPurchase(player(), herb)).text, "当前购买数量已经足够突破,请先突破后再来");
  player().mo.lv1 = 1;
  const auto checked = CheckMeritPurchase(player(), herb);
  ASSERT_TRUE(std::holds_alternative<ItemPtr>(checked));
  // CheckMeritPurchase decides and hands back the item; the purchase itself happens here. One
  // purchase of 49 herbs uses up one unit of the allowance, taking lv1 from 1 to 0.
  ApplyMeritPurchase(player(), herb, std::get<ItemPtr>(checked));
  EXPECT_EQ(player().mo.lv1, 0);
  EXPECT_EQ(game.Count("落葵"), 49);
  EXPECT_TRUE(Bag().FindItem("落葵")->lockItem);
  // Taking the price from the merit now held makes the two exactly equal, whatever float rounding
  // the purchase above left behind.
  EXPECT_EQ(std::get<Refusal>(CheckMeritPurchase(player(), {.name = "神行の散", .price = player().activity.fff})).text,
            "战功不足");
}

// A sweep asks, eats, tells its result over the food dialog, which stays open, and saves once; a purchase asks, tells,
// reopens the shop and saves once.
TEST_F(BattlefieldPanel, ASweepAndAPurchaseSpeakAndSaveInTurn) {
  using testing::ElementsAre;
  WinStage("5070231");
  game.Give("牛排", 100);
  Press("MoppingUp");
  game.Press("@tip/Return");
  game.Choose("Role/Activity/Node/Panle_12/Dialog/Foodlist/Toggle (0)", 1);
  // Recording starts after the target question and the choice of food, so the list holds just the
  // budget question, the result and the save.
  StepRecorder steps(game);
  Press("Dialog/StartMoppingup");
  game.Press("@tip/Return");
  EXPECT_THAT(steps.all(), ElementsAre(Tip(HasSubstr("当前设定为消耗10.0亿精力的食物")),
                                       Tip(HasSubstr("此次战斗击杀目标9.6万")), Save()));
  game.Dismiss();
  EXPECT_TRUE(game.Find("Role/Activity/Node/Panle_12/Dialog").shown());
  Press("Dialog/Close");

  player().activity.fff = 60'000'000;
  Press("FightShop");
  // Drops the steps of the sweep and of opening the shop, leaving the purchase to be compared
  // alone.
  steps.Clear();
  game.Press("Role/Activity/Node/Panle_12/Shop/Goods/NormalLevelItem2");
  game.Press("@tip/Return");
  // The roll tip comes from the shop opening again after the sale, and the one save follows it.
  EXPECT_THAT(steps.all(), ElementsAre(Tip(HasSubstr("是否要兑换")), Tip(HasSubstr("兑换成功，得到")),
                                       RollTip("战功商店已经打开"), Save()));
}

TEST_F(BattlefieldPanel, ItsStagesJoinTheBossStages) {
  player().level = 104;
  Press("EnterFight");
  EXPECT_TRUE(game.Find("Role/Activity").shown()) << "105级才可以参与此活动";

  player().level = 105;
  Press("EnterFight");
  EXPECT_TRUE(game.Find("Fight").shown());
  // FindIf gives a null pointer when no row matches, so the assertion below has to stop the test
  // before the row is read.
  const Map* stage = FindIf(Tables().map, [](const Map& row) { return row.id == "5070230"; });
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->maptype, MapType::BOSS);
}

}  // namespace
}  // namespace biluo
