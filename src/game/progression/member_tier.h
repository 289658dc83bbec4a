// The member tier's daily gift.
#pragma once

namespace biluo {

struct Player;

// Adds the tier's spirit stones and demon coins, with a roll tip; nothing without a tier.
void GrantMemberDailyGift(Player& player);

}  // namespace biluo
