// The partner's VIP levels, bought with K coins, and what the main character's member tier gives the partner.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/core/refusal.h"

namespace biluo {

struct PlayerCopy;

struct VipBenefits {
  const char* label;
  int dropPercent;       // equipment drops
  int attributePercent;  // attack, defence and maximum HP
  int closedMinutes;     // added to the closed-cultivation limit
};
struct MemberBenefits {
  const char* name;
  int dropPercent;
  int attributePercent;
};

inline constexpr int kTopPartnerVip = 8;
inline constexpr int kClosedMinutesBase = 600;

// Level 0 to 8; none outside.
std::optional<VipBenefits> PartnerVipBenefits(int level);
// Tier 0 to 5; none outside.
std::optional<MemberBenefits> MemberTierBenefits(int tier);
// The K coins that the level after `level` costs.
int64_t NextVipPrice(int level);

// The two texts of the VIP panel: the member tier's gifts, and the partner's level with the next one.
std::string MemberTierText(int tier);
std::string PartnerVipText(int level);

// No without the K coins, and at the top level whatever it holds; checked again on confirming.
std::optional<Refusal> CheckVipUpgrade(const PlayerCopy& partner);
// One level up for its price; returns the change of K coins (negative).
double UpgradeVip(PlayerCopy& partner);

}  // namespace biluo
