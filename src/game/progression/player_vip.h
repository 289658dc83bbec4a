// The VIP level that follows from the VIP score, and its texts.
#pragma once

#include <string>

namespace biluo {

struct BasePlayer;

// Sets `vip` from the score, and returns the next threshold.
std::string UpdateVIP(BasePlayer& player);
// The level in its colour, as the top bar shows it.
std::string VipLabel(const BasePlayer& player);
// The level, the score and the next threshold, and the score that the sign-in days give; it updates `vip`.
std::string VipInfo(BasePlayer& player);
// The VIP score that so many sign-in days give.
int SignVIPScore(int days);

}  // namespace biluo
