// The reward of seven sign-ins on seven days in a row. A claimed streak is recorded by the key of its last day, and
// the next claim needs seven further days.
#pragma once

#include <string>

namespace biluo {

struct BasePlayer;

inline constexpr int kStreakDays = 7;

struct SignInStreak {
  int signIns = 0;  // all of them, the creation of the game not counted
  int days = 0;     // in a row, at the end of the list, after the last claimed streak
  std::string key;  // of the streak's last day, such as "2024-05-07 00:00签到神装"
};
SignInStreak ScanSignIns(const BasePlayer& player);

// False, with the refusal, when the bag would not take the materials.
bool ClaimStreak(BasePlayer& player, const std::string& key, std::string& refusal);

}  // namespace biluo
