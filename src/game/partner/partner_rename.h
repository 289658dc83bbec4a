// The partner's rename card: a name of its own, which it keeps from then on instead of the main character's.
#pragma once

#include <optional>
#include <string>

#include "game/core/refusal.h"

namespace biluo {

struct PartnerBag;
struct PlayerCopy;

inline constexpr char kRenameCard[] = "改名卡";

// The name that the partner goes by: its own once it was renamed, else the main character's.
std::string PartnerName(const PlayerCopy& partner, const std::string& mainName);

// No when the card of stack `cardId` is no longer there, or is locked. The name itself is checked as the main
// character's is, by `Increment::AcceptNickname`.
std::optional<Refusal> CheckRenamePartner(const PartnerBag& bag, const std::string& cardId);
// The partner takes the name for good, and one card is used up.
void RenamePartner(PartnerBag& bag, PlayerCopy& partner, const std::string& cardId, const std::string& name);

}  // namespace biluo
