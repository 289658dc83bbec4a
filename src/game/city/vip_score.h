// The city's panel of what the VIP score and the divine beast add, by level band.
#pragma once

#include <string>

namespace biluo {

struct Player;

// `essence` is the number of 神兽精华 held: each adds a thousandth to the beast's bonuses.
std::string VipScoreText(const Player& player, int64_t essence);

}  // namespace biluo
