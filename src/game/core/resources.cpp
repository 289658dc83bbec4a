// The player's currencies, energy and scores. No amount is refused, and nothing stops at zero.
#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/member_tier.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"

namespace biluo {
namespace {

// Yuanbao that move for these reasons count as spent in the activity period.
constexpr std::array kSpendingReasons = {104, 120, 175, 176, 300};
// The investment game passes its winnings less the stake, which count with the other sign.
constexpr int kInvestmentReason = 174;

constexpr float kOverflowWorthATip = 1000;
constexpr float kLastLevelWithoutEnergyTip = 10;
constexpr int kBaseEnergyCeiling = 10'000'000;
constexpr int64_t kTopEnergyCeiling = 19'900'000;

constexpr std::array kSectNames = {"少林", "星宿", "天山", "明教", "慕容", "丐帮"};

constexpr std::string_view kEndlessStage = "5070095";
constexpr int kMostWavesScored = 100;
constexpr float kHighestLastingWaveScore = 6900;

}  // namespace

// Gains alone are scaled by speGold; a cost, passed as a negative amount, is taken at face value.
void Player::AddGold(float amount, int /*reason*/) { gold += amount > 0 ? amount * speGold : amount; }

void Player::AddYB(float amount, int reason) {
  YB += std::trunc(amount);
  RedrawTopBar();
  if (Has(kSpendingReasons, reason)) MB += amount;
  // A net win of 30 raises YB by 30 and lowers MB by 30; a net loss of 30 raises MB by 30.
  if (reason == kInvestmentReason) MB -= amount;
}

void Player::AddMB(float amount) {
  float factor = 1;
  // Below 1, which takes in every cost, the factor stays 1 and the plain amount is applied.
  if (amount >= 1) ApplyMemberDemonCoinFactor(*this, factor);
  k2b += factor * amount;
  RedrawTopBar();
}

void Player::AddLingShi(int amount) {
  lingshi = SaturatingAdd(lingshi, amount);
  RedrawTopBar();
}

void Player::AddKillCount(int64_t kills, bool bosses) {
  (bosses ? killbosscount : killDogCount) += static_cast<float>(kills);
}

void Player::AddEnergy(float amount, int /*reason*/) {
  energy += amount;
  if (!(energy > maxenergy)) return;
  energy = maxenergy;
  // Tests the whole amount granted, not the part cut off; reaching the ceiling exactly has
  // returned above, without a tip.
  if (amount > kOverflowWorthATip && level > kLastLevelWithoutEnergyTip) ShowTip("精力已经回复满");
}

bool Player::FullEnergy() const {
  const bool full = energy >= maxenergy;
  if (full) ShowTip("已经吃饱啦");
  return full;
}

void Player::Cmax() {
  // Summed in 64 bits and cut before the conversion to int: rb + eCount of 12 gives 14,000,000; 18
  // gives 20,000,000, cut to 19,900,000.
  const int64_t earned = (int64_t{rb} + eCount) * 1'000'000 + 2'000'000;
  eMax = rb < Rebirth::Nine ? kBaseEnergyCeiling : ToInt(std::min(earned, kTopEnergyCeiling));
}

void Player::SetECOUNT() {
  eCount = SaturatingAdd(eCount, 1);
  // Without this, eMax would keep the ceiling of the old count.
  Cmax();
}

void Player::InitArt() {
  const int sect = static_cast<int>(art);
  artstr = HasIndex(kSectNames, sect) ? kSectNames[sect] : "无门派";
}

float Player::CountHJ() const {
  return static_cast<float>(int64_t{log.maxexpHJ} + log.maxgoldHJ + log.maxvipHJ + log.maxybHJ + log.maxzbHJ);
}

void Player::TotalScore() {
  int64_t waves = 0;
  for (LogCopy& stage : logCopy) {
    // Comes before the cap below, which overwrites maxFloor, so 120 waves give 121 here.
    if (stage.id == kEndlessStage) EndlessScore2 = std::max(EndlessScore2, static_cast<float>(stage.maxFloor) + 1);
    const std::optional<int> number = ParseInt(stage.id);
    // Widened so that maxfloor + 1 cannot overflow; an id that is no number is skipped.
    if (!number || *number < startfloor || *number > int64_t{maxfloor} + 1) continue;
    stage.maxFloor = std::min(stage.maxFloor, kMostWavesScored);
    waves += stage.maxFloor;
  }
  const float score = static_cast<float>(waves);
  // The score otherwise only rises; a stored one above 6900 gives way even to a lower sum.
  if (AnswerScore2 < score || AnswerScore2 > kHighestLastingWaveScore) AnswerScore2 = score;
}

}  // namespace biluo
