#pragma once

#include <array>

namespace biluo {

// The highest level that experience can reach, by the number of rebirths.
inline constexpr std::array kLevelCaps = {59,  89,  119, 149, 179, 209, 239, 255, 299, 349, 399, 449,
                                          499, 549, 599, 649, 699, 749, 799, 849, 899, 949, 999};

}  // namespace biluo
