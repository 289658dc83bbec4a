/*
 * Checks how farm plots are opened by waiting and how crops show the time left. The first test
 * works on a bare FarmState with times passed in, so it needs no running game. The others go
 * through the farm tab, which settles a finished wait when it is entered and reads the time from
 * LoginRole.
 */
#include "game/side/farm.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/online/login_role.h"
#include "support/game_test.h"

namespace biluo {
namespace {

const DateTime kMorning(2026, 7, 3, 10, 0);

TEST(FarmRules, WaitsGrowWithThePlotsAndEachWaitOpensOnePlot) {
  // From 4 plots on, these waits fit 12 + 9 * (plots - 4) hours: 6 plots give 30 and 25 give 201.
  // The 10086 hours at 3 plots stand apart.
  for (const auto& [plots, hours, level] :
       {std::tuple{3, 10086, 1}, {4, 12, 2}, {6, 30, 2}, {10, 66, 4}, {24, 192, 10}, {25, 201, 10}}) {
    EXPECT_EQ(GetNextLand(plots), hours) << plots;
    EXPECT_EQ(GetFarmLV(plots), level) << plots;
  }

  FarmState farm;
  EXPECT_FALSE(CompleteWait(farm, kMorning));  // the first wait's end lies in the past, but none was started
  StartWait(farm, kMorning);
  // Raising the count by hand skips the first long wait, so the next one is the 12 hours for 4
  // plots. It ends strictly after that time: at 12 hours sharp nothing opens, a second later the
  // fifth plot does, and the wait is then used up.
  farm.LandCount = 4;
  StartWait(farm, kMorning);
  EXPECT_EQ(farm.nws.size(), 2u);
  EXPECT_FALSE(CompleteWait(farm, kMorning + TimeSpan::Hours(12)));
  EXPECT_TRUE(CompleteWait(farm, kMorning + TimeSpan::Hours(12) + TimeSpan{1}));
  EXPECT_EQ(farm.LandCount, 5);
  EXPECT_FALSE(CompleteWait(farm, kMorning + TimeSpan::Days(30)));

  farm.LandCount = FarmState::kPlots;
  // Even with a wait marked as running and long over, the count must not pass kPlots.
  farm.getnextland = true;
  EXPECT_FALSE(CompleteWait(farm, kMorning + TimeSpan::Days(3000)));

  // 3723 seconds are 1 hour, 2 minutes and 3 seconds, written without leading zeros. The hours
  // leave out whole days, so 26 hours show as 2:0:0.
  const Plant crop{.id = 7, .endTime = (kMorning + TimeSpan{3723}).EpochSeconds()};
  EXPECT_EQ(CropState(crop, kMorning), "1:2:3");
  EXPECT_EQ(CropState(Plant{.id = 7, .endTime = (kMorning + TimeSpan::Hours(26)).EpochSeconds()}, kMorning), "2:0:0");
  EXPECT_EQ(CropState(crop, kMorning + TimeSpan::Hours(2)), "收获");
}

class FarmTab : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 120;
    LoginRole::instance->nowtime = kMorning;
    game.Press("DownFunction/Other");
    game.Dismiss();
    game.Press("UpFunction/FunctionBar_Other/Farm");
  }

  static std::string Plot(int plot) { return Cat("Other/Farm/Land/Land", plot); }
};

TEST_F(FarmTab, ShowsThreePlotsToSowAndANextOneThatOpensAfterItsWait) {
  EXPECT_EQ(game.TextAt(Plot(0) + "/Text"), "点击播种");
  EXPECT_TRUE(game.Find(Plot(3)).shown());
  EXPECT_FALSE(game.Find(Plot(4)).shown());
  game.Press(Plot(0));
  EXPECT_TRUE(game.Find("Other/Farm/SowPlant").shown());
  game.Press("Other/Farm/SowPlant/Return");

  game.Press(Plot(3));
  EXPECT_EQ(game.Tip(), "是否开启这块土地，需要等待 10086 小时");
  game.Press("@tip/Return");
  EXPECT_EQ(game.TextAt(Plot(3) + "/Text"), "点击开启");

  LoginRole::instance->nowtime = kMorning + TimeSpan::Hours(10087);
  // Moving the clock alone does not open the plot; leaving the tab and entering it again settles
  // the wait. The second round trip below finds nothing to settle, so plot 5 stays hidden.
  game.Press("UpFunction/FunctionBar_Other/Make");
  game.Press("UpFunction/FunctionBar_Other/Farm");
  EXPECT_EQ(game.Tip(), "恭喜你开启了第4块土地");
  game.Dismiss();
  EXPECT_EQ(game.TextAt(Plot(3) + "/Text"), "点击播种");
  EXPECT_TRUE(game.Find(Plot(4)).shown());
  EXPECT_FALSE(game.Find(Plot(5)).shown());
  game.Press("UpFunction/FunctionBar_Other/Make");
  game.Press("UpFunction/FunctionBar_Other/Farm");
  EXPECT_FALSE(game.Find(Plot(5)).shown());
}

}  // namespace
}  // namespace biluo
