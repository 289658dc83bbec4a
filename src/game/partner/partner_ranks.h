// The partner's official ranks, climbed with prestige: every monster that it has killed, in fights and in retreat.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/core/refusal.h"

namespace biluo {

struct PlayerCopy;

int64_t Prestige(const PlayerCopy& partner);

// The three texts of the rank panel: the prestige, the current rank and the next. A developer also sees where the
// kills came from.
std::string RankIntroduce(const PlayerCopy& partner, bool developer);
std::string CurrentRankText(const PlayerCopy& partner);
std::string NextRankText(const PlayerCopy& partner);

// No at the last rank and without the prestige of the next.
std::optional<Refusal> CheckRankUp(const PlayerCopy& partner);
void RankUp(PlayerCopy& partner);

}  // namespace biluo
