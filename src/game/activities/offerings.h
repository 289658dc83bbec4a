// The two offerings to the god of wealth: nine rounds in a period, each turning a stake into a little more.
#pragma once

#include <optional>
#include <string>

#include "game/core/refusal.h"

namespace biluo {

struct Player;

// One round: its stake, and the highest multiplier that it can draw. The lowest is the same for every round.
struct OfferingRound {
  double stake;
  float maxMultiplier;
};
inline constexpr float kLeastMultiplier = 1.05f;
inline constexpr int kOfferingRounds = 9;
// The reason under which the gains are credited.
inline constexpr int kOfferingReason = 174;

// Round 1 to 9; any other round is past the last and has a stake that nobody can pay.
OfferingRound YuanbaoRound(int round);
OfferingRound GoldRound(int round);

// Yuanbao: the stake is not taken, and only the gain is credited once the digits have stopped.
std::optional<Refusal> YuanbaoRefusal(const Player& player);
// Counts the round and draws its result, the stake times the multiplier.
int StartYuanbaoRound(Player& player);
// Credits the gain and moves on to the next round.
void FinishYuanbaoRound(Player& player, int result);

// Gold: the gain is credited when the round starts. The result, or a refusal.
std::optional<Refusal> GoldRefusal(const Player& player);
double PlayGoldRound(Player& player);

}  // namespace biluo
