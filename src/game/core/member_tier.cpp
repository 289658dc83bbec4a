// The member tiers 1 to 5, which the player's `xo.vip` holds.
#include "game/core/member_tier.h"

#include "engine/containers.h"
#include "game/core/records/base_player.h"

namespace biluo {
namespace {

// The position is the tier: entry 0 is tier 1. After the label come the spirit stone bonus, the
// demon coin factor, the attribute bonus, and the daily stones and coins.
constexpr MemberTier kMemberTiers[] = {{"<color=#5E3939>白金会员</color>", 0.1f, 1.2f, 0.02f, 30, 100},
                                       {"<color=#006BFF>铂金会员</color>", 0.2f, 1.3f, 0.04f, 50, 200},
                                       {"<color=#FF5600>王者会员</color>", 0.3f, 1.5f, 0.06f, 100, 500},
                                       {"<color=#FF0000>荣耀会员</color>", 0.5f, 2.0f, 0.10f, 200, 1000},
                                       {"<color=#EE0099>冠名大佬</color>", 1.0f, 3.0f, 0.20f, 500, 5000}};

}  // namespace

const MemberTier* TierOf(const BasePlayer& player) {
  // Tier 1 becomes index 0. No tier (0) becomes -1 and a 6 becomes 5, both outside the table, so
  // both give null.
  const long index = player.xo.vip - 1L;
  return HasIndex(kMemberTiers, index) ? &kMemberTiers[index] : nullptr;
}

void AddMemberAttributeBonus(const BasePlayer& player, float& factor) {
  if (const MemberTier* tier = TierOf(player)) factor += tier->attributeBonus;
}

void AddMemberSpiritStoneBonus(const BasePlayer& player, float& factor) {
  // Tier 3 turns a factor of 1 into 1.3; without a tier it stays 1.
  if (const MemberTier* tier = TierOf(player)) factor += tier->spiritStoneBonus;
}

void ApplyMemberDemonCoinFactor(const BasePlayer& player, float& factor) {
  // Tier 3 turns 1.4 into 1.5, not 2.9: whatever the factor held before is lost, so other bonuses
  // have to be applied after this call.
  if (const MemberTier* tier = TierOf(player)) factor = tier->demonCoinFactor;
}

}  // namespace biluo
