// The member tier, which is separate from the VIP level: its bonuses, which the attributes and the currencies read.
#pragma once

#include <string_view>

namespace biluo {

struct BasePlayer;

struct MemberTier {
  std::string_view label;
  float spiritStoneBonus, demonCoinFactor, attributeBonus;
  int dailySpiritStones;
  float dailyDemonCoins;
};

// Null for a player without a tier.
const MemberTier* TierOf(const BasePlayer& player);

// The first two add the tier's bonus to the factor; the third replaces the factor.
void AddMemberAttributeBonus(const BasePlayer& player, float& factor);
void AddMemberSpiritStoneBonus(const BasePlayer& player, float& factor);
void ApplyMemberDemonCoinFactor(const BasePlayer& player, float& factor);

}  // namespace biluo
