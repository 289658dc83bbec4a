/*
 * Opens the welfare hub while the month's closing time lies ahead, and words the time left for its
 * way out. The clock is LoginRole's nowtime, and the text is set once per opening, so it does not
 * count down.
 */
#include "game/activities/welfare_hub_door.h"

#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/online/login_role.h"

namespace biluo {
namespace {

constexpr int kClosingDay = 29, kClosingDayInFebruary = 27;

}  // namespace

DateTime WelfareHubClosing(DateTime now) {
  return DateTime(now.Year(), now.Month(), now.Month() == 2 ? kClosingDayInFebruary : kClosingDay);
}

std::optional<std::string> WelfareHubTimeLeft(DateTime now) {
  const TimeSpan left = WelfareHubClosing(now) - now;
  if (left.seconds <= 0) return std::nullopt;
  const int64_t minutes = left.seconds / 60;
  // Whole minutes are split up, with the seconds dropped: 1530 minutes give 1530 / 1440 = 1 day,
  // 25 % 24 = 1 hour and 30 minutes.
  return Cat("返回上一级  <size=30><color=orange>   活动时间剩余", minutes / (24 * 60), "天", minutes / 60 % 24, "小时",
             minutes % 60, "分</color></size>");
}

void OpenWelfareHub() {
  const auto timeLeft = WelfareHubTimeLeft(LoginRole::instance->nowtime);
  if (!timeLeft) return void(biluo::ShowTip("本月的福利活动已经结束，每月1号重新开放"));
  const Node hub = Canvas()["Activity"];
  hub.text("Main/NormalLevelItem9/Text").Set(*timeLeft);
  hub["Main"].Show();
  // Resets a hub that was closed with a panel still open.
  hub["Node"].Hide();
  hub.Show();
}

}  // namespace biluo
