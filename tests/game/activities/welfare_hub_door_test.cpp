/*
 * Checks when the monthly welfare hub is open, first from the date alone and then through the
 * game. The hub closes at midnight as the 29th begins, or the 27th in February, so on 28 March at
 * 21:30 there are 2 hours and 30 minutes left. A closed hub has no time text, and trying to open
 * it gives a tip instead.
 */
#include "game/activities/welfare_hub_door.h"

#include "game/online/login_role.h"
#include "support/game_test.h"

namespace biluo {
namespace {

TEST(WelfareHubDoor, IsOpenFromTheFirstUntilThe29thOrThe27thInFebruary) {
  const struct {
    DateTime now;
    std::optional<std::string> left;
  } cases[] = {
      {{2027, 3, 1}, "返回上一级  <size=30><color=orange>   活动时间剩余28天0小时0分</color></size>"},
      {{2027, 3, 28, 21, 30}, "返回上一级  <size=30><color=orange>   活动时间剩余0天2小时30分</color></size>"},
      {{2027, 3, 29}, std::nullopt},
      {{2027, 3, 31, 23, 59}, std::nullopt},
      {{2027, 2, 26, 23}, "返回上一级  <size=30><color=orange>   活动时间剩余0天1小时0分</color></size>"},
      {{2027, 2, 27}, std::nullopt},
  };
  for (const auto& expected : cases)
    EXPECT_EQ(WelfareHubTimeLeft(expected.now), expected.left) << expected.now.ToString();
}

using WelfareHubDoorInPlay = GameTest;

TEST_F(WelfareHubDoorInPlay, SaysWhenTheMonthsHubHasEnded) {
  LoginRole::instance->nowtime = DateTime(2027, 4, 30, 12);
  OpenWelfareHub();
  EXPECT_EQ(game.Tip(), "本月的福利活动已经结束，每月1号重新开放");
}

}  // namespace
}  // namespace biluo
