// What follows from the server's clock: the earnings of an absence, and the daily sign-in.
#pragma once

#include "engine/component.h"
#include "engine/date_time.h"

namespace biluo {

class GetNetTime : public Component, public Singleton<GetNetTime> {
 public:
  static constexpr std::string_view timeformat = kMinutePattern;

  // offline_earnings.cpp: credits the time since the last save, and welcomes the player.
  void DecryptTimer();

  // sign_in.cpp. Whether the player has signed in on the server's today.
  static bool SignedInToday();
  // The caller has raised "SignPanel"; a refusal, or the end of the rank rewards, lowers it.
  void Sign();
  // The sign-in past its gates. Unless `sure` is 1 it only refreshes the holiday.
  void Sign2(int sure);

  // rank_rewards.cpp: pays the places in the rankings, then closes the day's sign-in.
  Sequence GetRankReward();

  // monthly_cards.cpp: a day's pay of the gold and of the diamond card.
  static Sequence WaitCardA(int multiplier);
  static Sequence WaitCardB(int multiplier);
};

}  // namespace biluo
