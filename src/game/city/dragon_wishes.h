// The dragon of the outer city: a set of the seven dragon balls buys one wish from a list of seven.
#pragma once

#include <array>
#include <string_view>

namespace biluo {

inline constexpr std::array<std::string_view, 7> kDragonBalls = {"一星龙珠", "二星龙珠", "三星龙珠", "四星龙珠",
                                                                 "五星龙珠", "六星龙珠", "七星龙珠"};
inline constexpr std::array<std::string_view, 7> kWishes = {"1500兆经验",
                                                            "700兆金币",
                                                            "<color=red>心法直升卷*50</color>",
                                                            "<color=red>神壕礼包*5</color>",
                                                            "<color=orange>青椒肉丝*200</color>",
                                                            "皇级宝石精华*7",
                                                            "精力上限增加100万"};

bool HoldsAllDragonBalls();
// One wish, paid with one of each ball; `alone` tells of each ball spent and saves. False when nothing was granted.
bool MakeWish(std::string_view wish, bool alone);
// What a press of a wish does: above level 500 several wishes without a question, else one after it.
void WishFor(std::string_view wish);

}  // namespace biluo
