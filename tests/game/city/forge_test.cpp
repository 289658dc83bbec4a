/*
 * Checks the forge page: gem chains, purchases paid in score or essence, recycling, bulk
 * conversions and the step-up of divine equipment. The helpers drive the page as a player would,
 * pressing a button and then the tip's Return, and they first close whatever tip or inner panel
 * the previous step left open. Bag contents and balances carry over within a test, so later
 * expectations build on earlier exchanges. Several tests use very large stacks, where a grant or a
 * removal falls 100000 short of the amount asked for.
 */
#include "city_test.h"
#include "game/city/divine_chain.h"
#include "game/core/item_factory.h"
#include "game/core/quality_color.h"
#include "game/items/equipment_generation.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

class ForgeTest : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    OpenDoor("DuanZao");
  }
  // For buttons that ask first. Where the button itself is refused, tests use Press, which leaves
  // the answer on the screen.
  void Confirm(const std::string& button) {
    game.Dismiss();
    game.Press("Fight/CityPanel/DuanZao/" + button);
    game.Press("@tip/Return");
  }
  // The index is the button's position on the panel and not the gem kind: button 0 gives kind 4,
  // button 3 kind 1 and button 24 kind 7.
  void ForgeGem(int level, int index) {
    Back("GemPanel");
    game.Press(Cat("Fight/CityPanel/DuanZao/Gem", level));
    game.Press(Cat("Fight/CityPanel/DuanZao/GemPanel/Kind (", index, ")"));
    game.Press("@tip/Return");
  }
  // Closes the tip and the inner panel, if they are open.
  void Back(const std::string& panel) {
    game.Dismiss();
    // The panel stays open after an exchange or a refusal but is closed at the start of a test, so
    // its Return is pressed only when it is there.
    if (game.Find("Fight/CityPanel/DuanZao/" + panel).active())
      game.Press("Fight/CityPanel/DuanZao/" + panel + "/Return");
  }
  void Press(const std::string& button) {
    game.Dismiss();
    game.Press("Fight/CityPanel/DuanZao/" + button);
  }
  static void TrainAllTechniques(float level = 8192) {
    for (int number = 1; number <= BasePlayer::kHeartCount; ++number) player().heart(number).currentLevel = level;
  }
  static std::string GemName(int kind, int level) { return NewItemById(GemId(kind, level))->nickName; }
};

TEST_F(ForgeTest, LowChainsTakeFiveEssencesAndTheLevelGatesHold) {
  player().level = 299;
  game.Press("Fight/CityPanel/DuanZao/Gem14");
  EXPECT_EQ(game.Tip(), "需要300级才可兑换");
  player().level = 360;
  game.Give("帝级宝石精华", 9);
  ForgeGem(15, 24);  // the last button is kind 7
  EXPECT_EQ(game.Count(GemName(7, 15)), 1);
  EXPECT_EQ(game.Count("帝级宝石精华"), 4);
  ForgeGem(15, 24);
  EXPECT_THAT(game.Tip(), HasSubstr("*5才能兑换"));
  EXPECT_EQ(game.Count("帝级宝石精华"), 4);
}

TEST_F(ForgeTest, LevelSixteenPaysItsScoreFromTheStoreAndThenFromMarkedGems) {
  game.Give("真级宝石精华", 3);
  player().log.gemstoneScore = 2.5e10f;
  ForgeGem(16, 0);
  EXPECT_EQ(game.Count(GemName(4, 16)), 1);
  // One level 16 gem costs one essence and 2e10 score: 2.5e10 - 2e10 leaves 5e9.
  EXPECT_FLOAT_EQ(player().log.gemstoneScore, 5e9f);

  // Unmarked gems before the marked ones are neither listed nor spent; what the gems bring beyond the price is lost.
  player().log.gemstoneScore = 1e10f;
  game.Give(GemName(1, 6), 3);
  // The store holds half the price, and these two marked gems have to cover the missing 1e10.
  game.Give("生命宝石[帝]", 2);
  ForgeGem(16, 0);
  EXPECT_EQ(game.Count(GemName(4, 16)), 2);
  EXPECT_EQ(game.Count("生命宝石[帝]"), 0);
  EXPECT_EQ(game.Count(GemName(1, 6)), 3);
  EXPECT_THAT(game.Tip(), HasSubstr("生命宝石[帝]</color>*2"));
  EXPECT_EQ(player().log.gemstoneScore, 0);

  ForgeGem(16, 0);
  EXPECT_THAT(game.Tip(), HasSubstr("<color=green>1/1</color>"));
  // With the score at 0 the price of 2e10 is shown as 200.0亿. The essence is sufficient and shown
  // in green, so the score alone causes the refusal.
  EXPECT_THAT(game.Tip(), testing::EndsWith("\n<color=red>0宝石积分/200.0亿宝石积分</color></color>"));
  EXPECT_EQ(game.Count("真级宝石精华"), 1);
}

TEST_F(ForgeTest, TopChainsNameEachShortMaterial) {
  game.Give("霸级宝石精华", 4);
  game.Give("真级宝石精华", 10);
  ForgeGem(18, 3);
  // Both materials are listed once one of them is short: red for the missing one, green for the
  // one in sufficient supply.
  EXPECT_EQ(game.Tip(), Cat("<color=white>背包中材料不足，无法兑换\n", ColoredName("霸级宝石精华"),
                            ":<color=red>4/5</color></color>\n", ColoredName("真级宝石精华"),
                            ":<color=green>10/5</color></color>"));
  game.Give("霸级宝石精华", 1);
  ForgeGem(18, 3);
  EXPECT_EQ(game.Count(GemName(1, 18)), 1);
  EXPECT_EQ(game.Count("真级宝石精华"), 5);
}

TEST_F(ForgeTest, SandNeedsMoreThanItsScoreAndGemsTheirEssence) {
  // Exactly the price of 1e8, which is still refused; the score has to be higher than the price.
  player().log.gemstoneScore = 1e8f;
  Confirm("BuySand");
  EXPECT_EQ(game.Count("星河紫砂"), 0);
  player().log.gemstoneScore = 1.5e8f;
  Confirm("BuySand");
  EXPECT_EQ(game.Count("星河紫砂"), 12);
  EXPECT_FLOAT_EQ(player().log.gemstoneScore, 5e7f);

  game.Give("神级宝石精华", 124);
  Confirm("BuyGem15");
  EXPECT_THAT(game.Tip(), HasSubstr("*125"));
  // A gem costs 25 essences, so 124 pay for four and the fifth press is refused with 24 left.
  for (int press = 0; press < 5; ++press) Confirm("BuyGem14");
  EXPECT_EQ(game.Count("力量宝石[皇]"), 4);
  EXPECT_EQ(game.Count("神级宝石精华"), 24);
}

TEST_F(ForgeTest, MaterialsAreRecycledOncePerPeriodAndCappedAtOneBillion) {
  const char* materials[] = {"宝石合成符", "重铸石", "玄铁重剑", "绣花针", "打狗棒",
                             "强化石",     "精金石", "坦桑石",   "大魔石"};
  for (const char* material : materials) game.Give(material, 300'000'000);
  player().YB = 0;
  Confirm("Clear");
  // The nine stacks together reach the cap, so 1e9 is paid out, yet each stack is still reduced to
  // a single piece.
  EXPECT_EQ(player().YB, 1e9f);
  EXPECT_EQ(player().log.clearYB, 1'000'000'000);
  for (const char* material : materials) EXPECT_EQ(game.Count(material), 1) << material;
  Press("Clear");
  EXPECT_THAT(game.Tip(), HasSubstr("300级以上每周可回收一次"));

  // The total of yuanbao recycled saturates instead of wrapping.
  player().log.clearBag = true;
  player().log.clearYB = 2'000'000'000;
  for (const char* material : materials) game.Give(material, 100'000'000);
  Confirm("Clear");
  // From 2000000000, a payout of more than 147483647 goes past the 32-bit limit, so the total
  // stops at INT32_MAX.
  EXPECT_EQ(player().log.clearYB, INT32_MAX);
  // Level 300 itself is still too low even with the period open; the same sentence answers both
  // refusals.
  player().level = 300;
  player().log.clearBag = true;
  Press("Clear");
  EXPECT_THAT(game.Tip(), HasSubstr("300级以上每周可回收一次"));
}

TEST_F(ForgeTest, TicketsTurnIntoGallOrStarsForWhatIsTaken) {
  game.Give("10000元宝", 100'000);
  player().level = 600;
  TrainAllTechniques(8191);
  Confirm("Clear2");
  EXPECT_THAT(game.Tip(), HasSubstr("心法满级才可使用此功能"));
  TrainAllTechniques();
  Confirm("Clear2");
  // 100000 tickets of 10000 are worth 1e9 yuanbao, and at 73000 for each gall the division rounds
  // down to 13698.
  EXPECT_EQ(game.Count("极冰石胆"), 13'698);
  EXPECT_EQ(game.Count("10000元宝"), 0);

  // A stack above nine million gives only part of itself, and is paid for that part.
  game.Give("10000元宝", 9'500'000);
  Confirm("Clear5");
  EXPECT_EQ(game.Count("10000元宝"), 1'900'000);
  // Of 9500000 tickets 7600000 are taken, and the payment is worked out from those at 29000 for
  // each star. The LL suffix keeps the product of 7.6e10 from overflowing an int.
  EXPECT_EQ(game.Count("玄星石"), 7'600'000LL * 10'000 / 29'000);
  EXPECT_THAT(game.Tip(), HasSubstr("成功兑换玄星石*2620689"));

  // A grant that meets the large-amount rule on the existing stack asks before any ticket is taken.
  game.Give("10000元宝", 80'000'000);
  // Notes the counts before the question, to show that asking alone changes nothing.
  const int64_t tickets = game.Count("10000元宝"), gall = game.Count("极冰石胆");
  Confirm("Clear2");
  EXPECT_THAT(game.Tip(), HasSubstr("会少得10万个"));
  EXPECT_EQ(game.Count("10000元宝"), tickets);
  EXPECT_EQ(game.Count("极冰石胆"), gall);
  game.Press("@tip/Return");
  EXPECT_EQ(game.Count("10000元宝"), 100'000);  // the same rule on the taken stack
  EXPECT_GT(game.Count("极冰石胆"), gall + 9'600'000);
}

TEST_F(ForgeTest, StarsAreExchangedInWholeLotsAndTheRestStays) {
  // Exactly one lot, which is still refused: the stock has to be greater than 27333.
  game.Give("玄星石", 27'333);
  game.Press("Fight/CityPanel/DuanZao/Clear4");
  game.Press("@tip/Other");
  EXPECT_EQ(game.Tip(), "玄星石不足，需要大于27333");
  game.Give("玄星石", 60'000 - 27'333);
  Confirm("Clear4");
  // Two whole lots at 10833 gall each; the remaining 5334 stars don't make a third.
  EXPECT_EQ(game.Count("极冰石胆"), 21'666);
  EXPECT_EQ(game.Count("玄星石"), 60'000 - 2 * 27'333);
  EXPECT_EQ(game.Tip(), "消耗54666个玄星\n获得21666个极冰石胆");

  // A grant that meets the large-amount rule on the existing stack asks first, and the report says what came.
  Bag().Take("玄星石", 5334);
  game.Give("玄星石", 27'333 * 1000);
  Confirm("Clear4");
  EXPECT_THAT(game.Tip(), HasSubstr("实际获得10733000个"));
  EXPECT_EQ(game.Count("玄星石"), 27'333 * 1000);
  game.Press("@tip/Return");
  // A thousand lots make 10833000 gall, less 100000 because gall is already held. Taking the stars
  // also falls 100000 short, which is why that many remain.
  EXPECT_EQ(game.Count("极冰石胆"), 21'666 + 10'733'000);
  EXPECT_EQ(game.Count("玄星石"), 100'000);
  EXPECT_EQ(game.Tip(), "消耗27233000个玄星\n获得10733000个极冰石胆");
}

// The conversions leave saving to the next save.
TEST_F(ForgeTest, TicketFoodAndStarConversionsShowTheirResultWithoutASave) {
  TrainAllTechniques();
  player().level = 600;
  game.Give("10000元宝", 100'000);
  game.Give("牛排", 5'000'000);
  game.Give("玄星石", 60'000);
  const struct {
    const char* button;
    const char* result;
  } cases[] = {{"Clear2", "成功兑换极冰石胆"}, {"Clear3", "已经将价值"}, {"Clear4", "个玄星\n获得"}};
  // The cases share one bag, so the stars won from food add to what the last conversion finds.
  for (const auto& one : cases) {
    SCOPED_TRACE(one.button);
    StepRecorder steps(game);
    Confirm(one.button);
    const std::vector<GameStep> shown = steps.Since(0, {GameStep::Kind::kTip, GameStep::Kind::kSave});
    // Stops here if nothing was recorded, because back() on an empty vector is undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_THAT(shown.back(), Tip(HasSubstr(one.result)));
    EXPECT_THAT(steps.Since(0, {GameStep::Kind::kSave}), testing::IsEmpty());
  }
}

TEST_F(ForgeTest, FoodIsWeighedByEnergyAndLockedStacksAreSpared) {
  TrainAllTechniques();
  player().level = 430;
  player().speBattleCry = 40;  // the divisor stops at 25
  game.Give("牛排", 5'000'000);
  game.Give("面包", 1000);
  Bag().FindItem("面包")->lockItem = true;
  Confirm("Clear3");
  EXPECT_EQ(game.Count("面包"), 1000);
  EXPECT_EQ(game.Count("牛排"), 1);
  // 2.88e11 energy is 8.064e11 merit.
  EXPECT_THAT(game.Tip(), HasSubstr("已经将价值<color=red>8064"));
  EXPECT_EQ(game.Count("极冰石胆"), 34'791);
  EXPECT_EQ(game.Count("玄星石"), 322'744);
  // Only one steak and the locked bread remain, and the 1000 locked loaves don't help to reach the
  // minimum.
  Confirm("Clear3");
  EXPECT_EQ(game.Tip(), "背包中食物太少，至少要拥有1000青椒才能使用此功能");

  // So much food that the grant of 玄星石 meets the large-amount rule: the player is asked before it is eaten.
  player().vipscore = 1e7;
  game.Give("牛排", 2'000'000'000);
  Confirm("Clear3");
  EXPECT_THAT(game.Tip(), HasSubstr("会少得10万个"));
  EXPECT_GT(game.Count("牛排"), 1);
  game.Press("@tip/Return");
  EXPECT_LT(game.Count("牛排"), 200'000);  // the same rule on the eaten stack
  EXPECT_THAT(game.Tip(), HasSubstr("已经将价值"));
}

TEST_F(ForgeTest, TheDivineChainKeepsTheSetWithinOneStep) {
  EXPECT_EQ(CostOf(*StepOf("霸王の剑")).pay.at(0).amount, 2038);
  const Trade fifth = CostOf(*StepOf("玄仙の剑"));
  EXPECT_EQ(fifth.pay.at(0).amount, 13693);
  EXPECT_EQ(fifth.pay.at(1).amount, 2738);
  EXPECT_EQ(fifth.pay.at(2).amount, 60);
  // The chain ends at this piece: it has no further step, and callers must expect a null pointer.
  EXPECT_EQ(StepOf("星澜の剑"), nullptr);

  for (int slot = 0; slot < Slot::kMainCount; ++slot) {
    Equipment piece;
    CreateEquipment(piece, slot, 350, "", 255, true);
    piece.use = true;
    // One piece at 19 is enough to block the step of any other slot, because the whole set has to
    // reach 20.
    piece.organ = slot == 3 ? 19 : 35;
    player().equipmentlist[slot] = piece;
  }
  // The later steps depend on the set starting at this tier, so a different name ends the test
  // here.
  ASSERT_THAT(player().equipmentlist[0].nickName, HasSubstr("霸王"));
  game.Give("玄星石", 10'000);
  game.Give("极冰石胆", 2000);
  game.Give("龙纹黑金", 20);
  const auto step = [&](int slot) {
    Back("EquipmentPanel");
    game.Press("Fight/CityPanel/DuanZao/Equipment");
    game.Press(Cat("Fight/CityPanel/DuanZao/EquipmentPanel/Slot (", slot, ")"));
  };
  step(0);
  EXPECT_EQ(game.Tip(), "所有装备的神佑等级都大于等于20");
  player().equipmentlist[3].organ = 30;
  step(0);
  // Created after the confirmation tip is up, so the list holds nothing but the result of the
  // press.
  StepRecorder steps(game);
  game.Press("@tip/Return");
  EXPECT_THAT(steps.Since(0),
              testing::ElementsAre(Save(), RollTip(HasSubstr("成功将")), RollTip(HasSubstr("升级成功，得到")),
                                   Tip(HasSubstr("升级成功，得到"))));
  const Equipment& raised = player().equipmentlist[0];
  EXPECT_THAT(raised.nickName, HasSubstr("咸鱼"));
  // The raised piece starts at its own level of 305, below the old 350, while organ carries over
  // unchanged.
  EXPECT_EQ(raised.level, 305);
  EXPECT_EQ(raised.organ, 35);
  EXPECT_EQ(game.Count("玄星石"), 10'000 - 2038);
  // The other slots are still one tier lower, so raising the same piece again would put it two
  // steps ahead of them.
  step(0);
  EXPECT_EQ(game.Tip(), "必须穿戴一套低等级的神装才能进阶更高等级的神装");
}

}  // namespace
}  // namespace biluo
