// The gem trader, who takes gem score.
#pragma once

#include <string>
#include <vector>

#include "game/core/records/item.h"

namespace biluo {

inline constexpr int kLowestTradedGemLevel = 6, kHighestTradedGemLevel = 15;
// From this level on a gem takes 星河紫砂 and is sold singly; above it, five lower gems replace the score.
inline constexpr int kGodGemLevel = 13;

// One template of each kind.
std::vector<ItemPtr> GemsOfLevel(int level);
std::string GemOfferText(const Item& gem, int batch);
std::string GemQuestion(const Item& gem, int batch);
// Exchanges for the gem and saves, or tells why not.
void NewMethod7(const Item& gem, int batch);

}  // namespace biluo
