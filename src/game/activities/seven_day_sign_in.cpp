/*
 * Measures the current run of daily sign-ins from the player's dated list and pays out its reward.
 * ScanSignIns yields the run's length and a key made from a date; ClaimStreak stores the key it is
 * given in `active`, where later scans find it.
 */
#include "game/activities/seven_day_sign_in.h"

#include "engine/containers.h"
#include "game/activities/claims.h"
#include "game/core/records/base_player.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

std::string StreakKey(DateTime day) { return day.Format(kClaimDateFormat) + "签到神装"; }

}  // namespace

SignInStreak ScanSignIns(const BasePlayer& player) {
  const std::vector<std::string>& list = player.log.signlist;
  // An empty list and one with only the creation entry both give 0.
  SignInStreak streak{.signIns = std::max(SizeOf(list) - 1, 0)};
  if (streak.signIns < kStreakDays) return streak;

  streak.days = 1;
  const int count = streak.signIns;
  // Compares neighbours among the last kStreakDays entries, ending with the newest. A gap, an
  // unreadable date or an earlier day already claimed restarts the count at 1.
  for (int place = count - kStreakDays; place < count - 1; ++place) {
    // Entry 0 of the list is the creation of the game.
    const auto day = DateTime::Parse(list[place + 1]), next = DateTime::Parse(list[place + 2]);
    if (!day || !next) {
      streak.days = 1;
      continue;
    }
    streak.key = StreakKey(*day);
    if (*next - *day == TimeSpan::Days(1) && !Has(player.active, streak.key)) {
      ++streak.days;
      streak.key = StreakKey(*next);
    } else {
      streak.days = 1;
    }
  }
  return streak;
}

bool ClaimStreak(BasePlayer& player, const std::string& key, std::string& refusal) {
  const Trade materials{.get = {{"玄星石", 100}, {"极冰石胆", 20}}};
  // Checked before the key is stored, so a refused claim can be tried again.
  if (const auto bagRefusal = Bag().Check(materials)) {
    refusal = bagRefusal->text;
    return false;
  }
  player.active.push_back(key);
  Bag().Apply(materials);
  return true;
}

}  // namespace biluo
