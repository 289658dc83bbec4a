// The reward ladders of the activity window: what each tier asks of the player, and what it gives once a period.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/items/trade.h"

namespace biluo {

struct BasePlayer;

struct Tier {
  std::string name;  // the claim key before the period, and what its button reads
  int threshold;
  std::vector<Goods> rewards;
};

// What keeps the player from a tier; none when it can be claimed.
using Shortfall = std::optional<std::string>;

// power_tiers.cpp
std::vector<Tier> PowerTiers();
Shortfall PowerShortfall(const BasePlayer& player, const Tier& tier);
// The first three by kills, the others by dungeons cleared 35 times each.
std::vector<Tier> SlayingTiers();
Shortfall SlayingShortfall(const BasePlayer& player, int tierIndex);

// spending_tiers.cpp. By the yuanbao spent in this period.
std::vector<Tier> SpendingTiers();
Shortfall SpendingShortfall(const BasePlayer& player, const Tier& tier);

// floor_tiers.cpp. The endless tower by the floors of all its records together, the sky tower by its floor.
std::vector<Tier> EndlessTiers();
Shortfall EndlessShortfall(const BasePlayer& player, const Tier& tier, bool withFloors);
std::vector<Tier> TowerTiers();
Shortfall TowerShortfall(const BasePlayer& player, const Tier& tier);

// gear_tiers.cpp
std::vector<Tier> VipTiers();
Shortfall VipShortfall(const BasePlayer& player, const Tier& tier);
// A claimed VIP tier also gives one more purchase on the black market.
void GrantBlackMarketPurchase(BasePlayer& player);
std::vector<Tier> DivineGearTiers();
// The points of the tier words in the names of the eight pieces worn.
int DivineGearScore(const BasePlayer& player);
Shortfall DivineGearShortfall(int score, const Tier& tier);

// month_end_gift.cpp. Day 1 to 7 of the gift, from the 21st.
std::vector<Goods> MonthEndGift(int day);

}  // namespace biluo
