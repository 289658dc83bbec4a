#pragma once

#include <array>
#include <string_view>

namespace biluo {

// The highest level that experience can reach, by the number of rebirths.
inline constexpr std::array kLevelCaps = {59,  89,  119, 149, 179, 209, 239, 255, 299, 349, 399, 449,
                                          499, 549, 599, 649, 699, 749, 799, 849, 899, 949, 999};

// The pill for each of the first caps.
inline constexpr std::string_view kBreakthroughPills[] = {"筑基丹", "昊元丹", "培婴丹", "化神丹", "造化丹", "虚灵丹"};

}  // namespace biluo
