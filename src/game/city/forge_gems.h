// The forge's gems: the chains from level 13 to 20, sand for gem score, and the strength gems for essence.
#pragma once

#include <array>

namespace biluo {

inline constexpr int kLowestForgedGem = 13, kHighestForgedGem = 20;
// The gem kinds of the gem panel's 25 buttons, in their order.
inline constexpr std::array<int, 25> kForgeGemKinds = {4,  2,  5,  1,  6,  8,  9,  10, 11, 12, 18, 19, 20,
                                                       21, 22, 13, 14, 15, 16, 17, 23, 25, 24, 3,  7};

// Asks whether to forge the gem of that kind and level, and forges it when the player agrees.
void OfferForgedGem(int kind, int level);
// Each asks first.
void OfferSand();
// `tier` 13, 14 or 15: a strength gem [神], [皇] or [帝].
void OfferStrengthGem(int tier);

}  // namespace biluo
