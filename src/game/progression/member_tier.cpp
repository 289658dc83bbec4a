// The member tier, which is separate from the VIP level: its bonuses and its daily gift.
#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"

namespace biluo {
namespace {

struct MemberTier {
  std::string_view label;
  float spiritStoneBonus, demonCoinFactor, attributeBonus;
  int dailySpiritStones;
  float dailyDemonCoins;
};

constexpr MemberTier kMemberTiers[] = {{"<color=#5E3939>白金会员</color>", 0.1f, 1.2f, 0.02f, 30, 100},
                                       {"<color=#006BFF>铂金会员</color>", 0.2f, 1.3f, 0.04f, 50, 200},
                                       {"<color=#FF5600>王者会员</color>", 0.3f, 1.5f, 0.06f, 100, 500},
                                       {"<color=#FF0000>荣耀会员</color>", 0.5f, 2.0f, 0.10f, 200, 1000},
                                       {"<color=#EE0099>冠名大佬</color>", 1.0f, 3.0f, 0.20f, 500, 5000}};

const MemberTier* TierOf(const BasePlayer& player) {
  const long index = player.xo.vip - 1L;
  return HasIndex(kMemberTiers, index) ? &kMemberTiers[index] : nullptr;
}

}  // namespace

void BasePlayer::GetVIPATT(float& factor) const {
  if (const MemberTier* tier = TierOf(*this)) factor += tier->attributeBonus;
}

void BasePlayer::GetVIPLingshi(float& factor) const {
  if (const MemberTier* tier = TierOf(*this)) factor += tier->spiritStoneBonus;
}

void BasePlayer::GetVIPMB(float& factor) const {
  if (const MemberTier* tier = TierOf(*this)) factor = tier->demonCoinFactor;
}

void Player::VIPGift() {
  const MemberTier* tier = TierOf(*this);
  if (!tier) return;
  lingshi = SaturatingAdd(lingshi, tier->dailySpiritStones);
  AddMB(tier->dailyDemonCoins);
  ShowRollTip(Cat("获得", tier->label, "签到奖励灵石*", tier->dailySpiritStones, "魔币*", tier->dailyDemonCoins));
}

}  // namespace biluo
