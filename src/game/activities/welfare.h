// The monthly welfare hub's rewards: the recharge-total tiers, the welfare packs bought with yuanbao, and the tiers of
// the guild-boss power of the day and of the month. Each answers with the tip that the player sees.
#pragma once

#include <string>

namespace biluo {

struct BasePlayer;
struct Player;

inline constexpr int kRechargeTiers = 8, kWelfarePacks = 6;
inline constexpr float kWelfarePackLevel = 90;
inline constexpr float kPowerTierLevel = 130;
inline constexpr int kPowerTierSignIns = 7;

struct WelfareAnswer {
  std::string tip;
  bool granted = false;  // and so wants saving
};

// The claim of the recharge tier with that threshold: 50, 100, 200, 500, 1000, 3000, 5000 or 8888.
WelfareAnswer ClaimRechargeTier(BasePlayer& player, int threshold);

// The question that a pack asks before it is bought; empty, with the refusal in `refusal`, when it is sold out.
std::string WelfarePackQuestion(const BasePlayer& player, int pack, std::string& refusal);
// Buys the pack, from 1 to 6.
WelfareAnswer BuyWelfarePack(Player& player, int pack);

// The day's power tiers: 100, 200 and 300. A claim sets the day's power down to 1.
WelfareAnswer ClaimDailyPowerTier(BasePlayer& player, int threshold);
// The month's power tiers, each once per player: 233, 365, 666, 888, 1088, 1688, 2022 and 8888.
WelfareAnswer ClaimMonthlyPowerTier(BasePlayer& player, int threshold);

}  // namespace biluo
