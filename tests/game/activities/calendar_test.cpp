/*
 * Checks which activities the calendar opens on a given day, and when the spending of a period is
 * closed. A test sets the date through On, which writes the shared login clock and makes the
 * calendar work itself out again before it is read. The days follow one another on the same
 * Activitys instance, so the checks after the loop see the last day set, 31 May.
 */
#include "engine/services.h"
#include "game/activities/activitys.h"
#include "game/core/records/player.h"
#include "game/online/login_role.h"
#include "support/game_test.h"

namespace biluo {
namespace {

using Calendar = GameTest;

const Activitys& On(DateTime day) {
  LoginRole::instance->nowtime = day;
  Activitys::instance->GetSignTime(false);
  return *Activitys::instance;
}

TEST_F(Calendar, OpensActivitiesByPeriodWeekdayAndHoliday) {
  const struct {
    DateTime day;
    int firstDay;
    std::vector<int> open;
  } cases[] = {{{2026, 6, 3}, 1, {1, 5, 8, 9, 10, 11, 13, 14, 15, 19, 20}},  // a Wednesday and a holiday
               {{2026, 5, 14}, 11, {2, 6, 7, 8, 9, 10, 11, 15, 17}},         // a Thursday
               {{2026, 5, 31}, 21, {0, 6, 8, 10, 11, 14, 15, 16, 18}}};      // a Sunday
  for (const auto& expected : cases) {
    const Activitys& calendar = On(expected.day);
    std::vector<int> open;
    // The position in jsoncode is the activity's number, so the indexes collected here compare
    // directly with the expected list.
    for (int entry = 0; entry < std::ssize(calendar.jsoncode); ++entry) {
      if (calendar.jsoncode[entry] == Activitys::kOpen) open.push_back(entry);
    }
    EXPECT_EQ(open, expected.open) << expected.day.ToString();
    EXPECT_EQ(calendar.starttime.Day(), expected.firstDay);
  }
  EXPECT_EQ(Activitys::instance->gg, 11);
  EXPECT_EQ(Activitys::instance->menulist[0], "月末大礼包<color=red><size=28>【5月21日-5月27日】</size></color>");
  EXPECT_THAT(Activitys::instance->menulist[14], testing::EndsWith("  【领取奖励时间】"));
}

TEST_F(Calendar, ARestDayClosesThePeriodsSpending) {
  player().MB = -40;
  player().allMB = -100;
  // One minute before midnight nothing moves. On 8 June the -40 is added to the total, -100 - 40 =
  // -140, and the period's own count returns to zero.
  On({2026, 6, 7, 23, 59});
  EXPECT_EQ(player().MB, -40);
  On({2026, 6, 8});
  EXPECT_EQ(player().MB, 0);
  EXPECT_EQ(player().allMB, -140);
}

}  // namespace
}  // namespace biluo
