// The partner's profession: chosen with transfer vouchers, then advanced tier by tier from level 150.
#pragma once

#include <optional>
#include <string>

#include "game/core/refusal.h"

namespace biluo {

struct PartnerBag;
struct PlayerCopy;

inline constexpr int kAdvanceLevel = 150;

// The vouchers that choosing a profession costs at the partner's tier.
int ChoiceCost(const PlayerCopy& partner);
std::optional<Refusal> CheckChooseJob(const PartnerBag& bag, const PlayerCopy& partner);
void ChooseJob(PartnerBag& bag, PlayerCopy& partner, const std::string& job);

// The vouchers of an advancement at a partner level, before a 龙语者 pays three times as many.
int AdvanceCost(int level);
// No below level 150, without a profession, and below the level of the next tier.
std::optional<Refusal> CheckAdvanceGates(const PlayerCopy& partner);
// The gates again, and the vouchers.
std::optional<Refusal> CheckAdvance(const PartnerBag& bag, const PlayerCopy& partner);
void Advance(PartnerBag& bag, PlayerCopy& partner);

}  // namespace biluo
