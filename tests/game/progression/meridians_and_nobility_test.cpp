/*
 * Opens meridian nodes with herbs and buys ranks of nobility with currency, both through the
 * buttons of their panels. A meridian press spends herbs and moves progress forward until the
 * stage is full, and one more press starts the next stage. An investment adds whole units to a
 * running total, which decides the rank. The large amounts are floats, so several checks deal with
 * rounding and with the limit of int.
 */
#include "game/core/records/player.h"
#include "game/progression/meridian_channels.h"
#include "game/progression/nobility.h"
#include "support/game_test.h"

namespace biluo {
namespace {

class MeridianTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game.Press("DownFunction/Role");
    game.Press("UpFunction/FunctionBar_Role/Button (4)");
  }
  void Press() { game.Find("Role/Meridians/Click").button().Click(); }
};

TEST_F(MeridianTest, TenPassesOf44NodesEachTakeTheirHerb) {
  for (int stage = 0; stage < kMeridianStages; ++stage) {
    const std::string herb(HerbOfStage(stage));
    game.Give(herb, 1029);
    for (int node = 0; node < 44; ++node) Press();
    // The 44 nodes together cost 1029 herbs, and progress rises by the same amount.
    ASSERT_EQ(player().progress, 1029);
    EXPECT_EQ(game.Count(herb), 0);
    // The 45th press uses no herb; it closes the stage.
    Press();
    EXPECT_EQ(player().mo.jinmai, stage + 1);
  }
  game.Give("阴阳玄龙丹", 2);
  // All stages are done, so this press must not open a node even with herbs at hand.
  Press();
  EXPECT_EQ(player().progress, 0);
  EXPECT_THAT(game.TextAt("Role/Meridians/Tip"), HasSubstr("耐力本质:660.00%"));
}

TEST_F(MeridianTest, TooFewHerbsOrAnImpossibleProgressOpenNothing) {
  game.Give("阴阳玄龙丹", 2);
  // 4 is a valid progress with too few herbs; 1030 and -1 lie outside 0 to 1029.
  for (const auto& [progress, tip] : {std::pair{4, "突破材料不足"}, {1030, "意外的错误"}, {-1, "意外的错误"}}) {
    player().progress = progress;
    Press();
    EXPECT_THAT(game.Tip(), HasSubstr(tip));
    EXPECT_EQ(player().progress, progress);
  }
  EXPECT_EQ(game.Count("阴阳玄龙丹"), 2);
}

class NobilityTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game.Find("Fight/CityPanel").Show();
    game.Find(kPanel).Show();
    game.Find(kPanel).component<Nobility>().OpenNow(NobilityTrack::Gold);
  }
  void Invest(const std::string& button) {
    game.Press(kPanel + "/" + button);
    game.Press("@tip/Return");
    game.Dismiss();
  }
  std::string Shown() { return game.TextAt(kPanel + "/Text (4)") + "|" + game.TextAt(kPanel + "/Exp/Text"); }

  // Initialised when the fixture is constructed, so SetUp can already use it.
  const std::string kPanel = "Fight/CityPanel/Nobility";
};

TEST_F(NobilityTest, ARankNeedsMoreThanItsThreshold) {
  player().gold = 1000.5e16f;
  Invest("ExChange (1)");
  EXPECT_EQ(Shown(), "平民【金币】\n攻防血 +0%\n灵石获得 +0%|1000京金币/1000京金币");
  // One unit is 1e16, so the half unit stays with the player. The tolerance allows for the float
  // spacing near 1e19, about 1.1e12.
  EXPECT_NEAR(player().gold, 0.5e16, 1e13);
  player().gold = 1e16f;
  Invest("ExChange (1)");
  EXPECT_EQ(Shown(), "男爵【金币】\n攻防血 +1%\n灵石获得 +5%|1京金币/5000京金币");
  EXPECT_EQ(player().xo.CuGold, 1001);
}

TEST_F(NobilityTest, GoldNeverGoesNegativeAndOnlyWhatFitsIsTaken) {
  // Near the top of this range neighbouring floats are about 7e16 apart, more than one unit, so a
  // rounded subtraction could drop below zero.
  for (float gold = 1.1e22f; gold < 1e24f; gold *= 1.37f) {
    player().gold = gold;
    Invest("ExChange (1)");
    EXPECT_GE(player().gold, 0);
  }
  // Worth 1e14 units, far more than an int can hold, so the total stops at its limit and the rest
  // is kept.
  player().gold = 1e30f;
  Invest("ExChange (1)");
  EXPECT_EQ(player().xo.AllGold, std::numeric_limits<int>::max());
  EXPECT_EQ(player().xo.goldIndex, 11);
  EXPECT_GT(player().gold, 9.99e29f);
}

TEST_F(NobilityTest, TicketsCountAsYuanbaoAndTheMinimumHolds) {
  // Below the minimum on its own; 5000 tickets of 10'000 lift it to 1.1e8, and then everything is
  // invested.
  player().YB = 6e7f;
  Invest("ExChange");
  EXPECT_EQ(player().xo.AllYB, 0);
  game.Give("10000元宝", 5000);
  Invest("ExChange");
  EXPECT_EQ(game.Count("10000元宝"), 0);
  player().k2b = 1.005e8f;
  Invest("ExChange (2)");
  // 1.005e8 passes the 1e8 needed for this rank, and the remaining 500'000 count towards the next.
  EXPECT_EQ(Shown(), "子爵【魔币】\n攻防血 +2%\n灵石获得 +10%|50.000万魔币/100.000亿魔币");

  game.Start();
  EXPECT_EQ(player().xo.AllYB, 1.1e8f);
  EXPECT_EQ(player().YB + player().k2b, 0);
}

}  // namespace
}  // namespace biluo
