/*
 * Works out the stakes, refusals and results of two separate nine-round offerings, one in yuanbao
 * and one in gold. Each keeps its current round in the player's activity record: `godreachPercent`
 * for yuanbao, `luckPercent` for gold. The refusal functions only check, and the functions that
 * play a round do not check again, so callers ask first. A yuanbao round takes two calls, start
 * and finish, while a gold round is settled in one.
 */
#include "game/activities/offerings.h"

#include <array>

#include "engine/numbers.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/number_format.h"
#include "game/core/records/player.h"

namespace biluo {
namespace {

// The three tables share one index, the round less 1. Round 9 thus pairs a stake of 128888888
// yuanbao with a multiplier of at most 1.12, a result that still fits an int.
constexpr std::array<float, kOfferingRounds> kMaxMultipliers = {1.61f, 1.57f, 1.53f, 1.49f, 1.32f,
                                                                1.27f, 1.22f, 1.17f, 1.12f};
constexpr std::array<int, kOfferingRounds> kYuanbaoStakes = {18888,    188888,   1888888,  8888888,  18888888,
                                                             28888888, 58888888, 88888888, 128888888};
constexpr std::array<float, kOfferingRounds> kGoldStakes = {1e12f,    3e12f,    9e12f,    2.7e13f, 6.8e13f,
                                                            1.28e14f, 2.56e14f, 5.12e14f, 8.88e14f};
// Past the last round.
constexpr OfferingRound kYuanbaoDone = {2100000000, 1.11f}, kGoldDone = {2.1e18, 1};
// A gold stake above this is one that the rounds never ask for.
constexpr double kHighestGoldStake = 8.88e15;

// Guards the table lookups at `round - 1`; 0 and 10 are both outside.
bool IsRound(int round) { return round >= 1 && round <= kOfferingRounds; }

}  // namespace

OfferingRound YuanbaoRound(int round) {
  // The cast is required, since a braced initializer does not accept an int variable for a double.
  return IsRound(round) ? OfferingRound{static_cast<double>(kYuanbaoStakes[round - 1]), kMaxMultipliers[round - 1]}
                        : kYuanbaoDone;
}

OfferingRound GoldRound(int round) {
  return IsRound(round) ? OfferingRound{kGoldStakes[round - 1], kMaxMultipliers[round - 1]} : kGoldDone;
}

// Past round nine the stake is 2,100,000,000; even at 1.05 the result would be 2,205,000,000,
// above the int limit of 2,147,483,647.
std::optional<Refusal> YuanbaoRefusal(const Player& player) {
  // The round after the last would pay more than a counter holds.
  if (!IsRound(player.activity.godreachPercent)) return Refusal{.text = "已经达到上限"};
  const double stake = YuanbaoRound(player.activity.godreachPercent).stake;
  if (player.YB < stake) return Refusal{.text = Cat("元宝不足，当前元宝为：", ToLong(player.YB))};
  return std::nullopt;
}

// Leaves `godreachPercent` alone, so that the finish finds the same stake. In round 1 a multiplier
// of 1.5 turns 18888 into 28332, and the finish credits 9444.
int StartYuanbaoRound(Player& player) {
  ++player.activity.godreachCount;
  const OfferingRound round = YuanbaoRound(player.activity.godreachPercent);
  const float multiplier = RandomFloat(kLeastMultiplier, round.maxMultiplier);
  return ToInt(multiplier * static_cast<float>(round.stake));
}

void FinishYuanbaoRound(Player& player, int result) {
  // Read before the round moves on, or the gain would be measured against the next stake.
  const double stake = YuanbaoRound(player.activity.godreachPercent).stake;
  ++player.activity.godreachPercent;
  player.AddYB(static_cast<float>(result - stake), kOfferingReason);
}

std::optional<Refusal> GoldRefusal(const Player& player) {
  const OfferingRound round = GoldRound(player.activity.luckPercent);
  if (round.stake > player.gold) return Refusal{.text = "金币不足，需要" + ConvertNum2(round.stake)};
  if (round.stake > kHighestGoldStake) return Refusal{.text = "已经领取了所有的奖励"};
  return std::nullopt;
}

// A round 1 stake of 1e12 at 1.2 gains 2e11; with `speGold` at 2, 1e11 is passed on and the
// multiplier restores the 2e11. `speGold` must not be 0.
double PlayGoldRound(Player& player) {
  const OfferingRound round = GoldRound(player.activity.luckPercent);
  const float stake = static_cast<float>(round.stake);
  const float result = stake * RandomFloat(kLeastMultiplier, round.maxMultiplier);
  ++player.activity.luckPercent;
  // The gold multiplier applies to every gain, so the credit is divided by it first.
  player.AddGold((result - stake) / player.speGold, kOfferingReason);
  return result;
}

}  // namespace biluo
