#include "city_test.h"
#include "game/city/dragon_wishes.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

class DragonTest : public CityTest {
 protected:
  void GiveBalls(int sets) {
    for (const std::string_view ball : kDragonBalls) game.Give(std::string(ball), sets);
  }
  void Wish(int wish) {
    game.Dismiss();
    game.Press("Fight/CityPanel/Dragon/JumpCall");
    game.Press(Cat("Fight/CityPanel/Dragon/ShowItem/Wish (", wish, ")"));
  }
};

TEST_F(DragonTest, TheDragonAnswersFromLevel320AfterItsSummoning) {
  player().level = 319;
  OpenDoor("Dragon");
  EXPECT_EQ(game.Tip(), "320级开放召唤神龙");
  game.Dismiss();
  player().level = 320;
  game.Press("Fight/OutCity/Dragon");
  EXPECT_FALSE(game.Find("Fight/CityPanel/Dragon/1").button().interactable());
  game.Press("Fight/CityPanel/Dragon/Call");
  EXPECT_THAT(game.Tip(), HasSubstr("据说集齐七颗龙珠可以召唤出神龙"));
  game.Dismiss();
  GiveBalls(1);
  game.Press("Fight/CityPanel/Dragon/Call");
  game.Wait(7);
  EXPECT_TRUE(game.Find("Fight/CityPanel/Dragon/7").button().interactable());
  EXPECT_FALSE(game.Find("Fight/CityPanel/Dragon/ShowItem").active());
  game.Wait(15);
  EXPECT_TRUE(game.Find("Fight/CityPanel/Dragon/Image").active());
  EXPECT_TRUE(game.Find("Fight/CityPanel/Dragon/ShowItem").active());
  EXPECT_EQ(game.Count("一星龙珠"), 1);  // the wish takes the balls, not the summoning
}

TEST_F(DragonTest, UpToLevel500AWishIsAskedForAndItsItemsArriveLocked) {
  player().level = 500;
  OpenDoor("Dragon");
  GiveBalls(2);
  for (int time = 0; time < 2; ++time) {
    Wish(3);
    EXPECT_THAT(game.Tip(), HasSubstr("确定是<color=red><color=red>神壕礼包*5</color></color>这个愿望？"));
    game.Press("@tip/Return");
  }
  EXPECT_EQ(game.Count("神壕礼包"), 10);
  EXPECT_TRUE(Bag().FindItem("神壕礼包")->lockItem);
  EXPECT_EQ(game.Count("七星龙珠"), 0);
  EXPECT_EQ(player().log.lzxy, 2);
  Wish(3);
  game.Press("@tip/Return");
  EXPECT_EQ(game.Tip(), "背包里没有足够的龙珠");
}

// A wish whose reward the bag refuses says why, and keeps the balls: nothing is lost, said lost or saved.
TEST_F(DragonTest, AWishThatTheBagRefusesKeepsTheBallsAndSavesNothing) {
  player().level = 500;
  OpenDoor("Dragon");
  GiveBalls(2);
  player().log.maxItemBagCount = 0;  // the seven balls, which outlast one wish, fill it beyond its margin
  Wish(3);
  StepRecorder steps(game);
  game.Press("@tip/Return");
  EXPECT_THAT(steps.all(), testing::ElementsAre(Tip(HasSubstr("背包已满")), RollTip(HasSubstr("背包已满"))));
  for (const std::string_view ball : kDragonBalls) EXPECT_EQ(game.Count(std::string(ball)), 2) << ball;
  EXPECT_EQ(game.Count("神壕礼包"), 0);
}

TEST_F(DragonTest, AboveLevel500APressMakesSeveralWishesUntilTheBallsRunOut) {
  player().level = 650;  // ten wishes a press
  player().speGold = 4;
  player().gold = 0;
  OpenDoor("Dragon");
  GiveBalls(2);
  StepRecorder steps(game);
  Wish(1);
  EXPECT_FLOAT_EQ(player().gold, 1.4e15f);
  EXPECT_EQ(game.Count("一星龙珠"), 0);
  // Two wishes say nothing, eight find no balls; the batch saves once, after its closing word.
  std::vector<testing::Matcher<const GameStep&>> expected;
  for (int refused = 0; refused < 8; ++refused) {
    expected.push_back(Tip("背包里没有足够的龙珠"));
    expected.push_back(RollTip("背包里没有足够的龙珠"));
  }
  expected.push_back(RollTip("神龙许愿完毕，500级以上许愿不会有提示信息，请自行查看背包"));
  expected.push_back(Save());
  EXPECT_THAT(steps.all(), testing::ElementsAreArray(expected));
  player().level = 501;
  GiveBalls(5);
  Wish(5);
  EXPECT_EQ(game.Count("皇级宝石精华"), 21);
  EXPECT_EQ(game.Count("一星龙珠"), 2);
}

}  // namespace
}  // namespace biluo
