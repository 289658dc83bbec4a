// The member tier's daily gift.
#include "game/progression/member_tier.h"

#include "engine/strings.h"
#include "game/core/member_tier.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"

namespace biluo {

void GrantMemberDailyGift(Player& player) {
  const MemberTier* tier = TierOf(player);
  if (!tier) return;
  // The sum stops at the limit of its type instead of wrapping round. The tip still names the
  // tier's full amount, even when part of it no longer fitted.
  player.lingshi = SaturatingAdd(player.lingshi, tier->dailySpiritStones);
  player.AddMB(tier->dailyDemonCoins);
  ShowRollTip(Cat("获得", tier->label, "签到奖励灵石*", tier->dailySpiritStones, "魔币*", tier->dailyDemonCoins));
}

}  // namespace biluo
