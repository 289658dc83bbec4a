/*
 * Keeps the game's clock: GetTime takes either a command to fetch or a time in seconds, and GetT
 * feeds the fetched time back into it.
 */
#include "game/core/screen_requests.h"
#include "game/online/backend_request.h"
#include "game/online/login_role.h"

namespace biluo {
namespace {

constexpr int kHighestCommand = 100;
// What a record holds when its reply carried no time.
constexpr int kNoTime = 1;
constexpr int kLeastStepSeconds = 5;
constexpr int kCallsPerFetch = 10;
constexpr TimeSpan kChinaOffset = TimeSpan::Hours(8);

}  // namespace

void LoginRole::GetTime(int time, bool save) {
  // With ttt at 1000000, a time of 1000004 or any earlier one leaves the clock alone, and 1000005
  // is accepted.
  if (time > kHighestCommand && int64_t{time} - ttt < kLeastStepSeconds) {
    if (save) SaveGame();
    return;
  }
  // Small command values are stored too, so the next real time passes the step check.
  ttt = time;
  if (time == kFetchTimeNow) {
    Start(GetT());
  } else if (time == kFetchTimeSometimes) {
    if (++av % kCallsPerFetch == 0) Start(GetT());
  } else if (time != kNoTime) {
    nowtime = DateTime::FromEpoch(time) + kChinaOffset;
  }
}

Sequence LoginRole::GetT() {
  co_await RequestPause();
  const auto reply = co_await Ask<GTime>(GetRequest(timeURL), "");
  if (reply) GetTime(reply->time);
}

}  // namespace biluo
