// What a piece is worth: its combat power, its stars and the bonuses of blessing.
#include <cmath>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/records/player.h"

namespace biluo {
namespace {

struct GemWeight {
  std::string_view name;
  float weight;
};

constexpr GemWeight kGemWeights[] = {
    {"生命宝", 0.05f}, {"体力宝", 2.22f}, {"身法宝", 5},     {"力量宝", 2.22f},  {"耐力宝", 2.22f},
    {"攻击宝", 0.27f}, {"防御宝", 0.27f}, {"金攻石", 2.22f}, {"木攻石", 2.22f},  {"水攻石", 2.22f},
    {"火攻石", 2.22f}, {"土攻石", 2.22f}, {"金防石", 3.04f}, {"木防石", 3.04f},  {"水防石", 3.04f},
    {"火防石", 3.04f}, {"土防石", 3.04f}, {"命中宝", 0.25f}, {"暴击宝", 33.33f}, {"闪避宝", 0.74f},
    {"金晶石", 2.86f}, {"木晶石", 2.86f}, {"水晶石", 2.86f}, {"火晶石", 2.86f},  {"土晶石", 2.86f}};

// A blessing's steps follow the cost curve, then a straight line, and then stop.
constexpr int kLastCurvedStep = 210;
constexpr int kBlessingSteps = 501;

float BlessingStep(int step) {
  if (step <= kLastCurvedStep) return static_cast<float>(Equipment::ReduceStone(step) / 2) * 0.01f;
  return static_cast<float>(315 + 15 * (step - kLastCurvedStep - 1));
}

}  // namespace

std::string Equipment::StarText(int stars) { return Repeat("★", stars) + Repeat("☆", kMostStars - stars); }

void Equipment::GetQualityName(int stars) { qualityName = StarText(std::clamp(stars, 0, kMostStars)); }

int Equipment::Stars() const { return CountOf(qualityName, "★"); }

std::string Equipment::NewName() const { return intensifyLV > 0 ? Cat("+", intensifyLV) : ""; }

void Equipment::GetCe(ItemState state) {
  ce = (intensifyHp + maxHp) * 0.05f + (allPoint + healthPoint) * 2.22f + (allPoint + bodyPoint) * 5 +
       (allPoint + strongPoint) * 2.22f + (allPoint + staminaPoint) * 2.22f + (intensifyAttack + attack) * 0.27f +
       (intensifyDefence + defence) * 0.27f + (intensifyHitrate + hitRate) * 0.25f + (intensifyCrit + crit) * 33.33f +
       (intensifyDodge + dodge) * 0.74f;
  if (state != ItemState::OnBody || !HasHoles()) return;
  for (const Item& gem : CurrentPlayer().holelist(slot())) GetGemCe(gem.nickName, gem.hole1);
}

void Equipment::GetGemCe(std::string_view gemName, float value) {
  const GemWeight* kind = FindIf(kGemWeights, [&](const GemWeight& row) { return Contains(gemName, row.name); });
  if (kind) ce += kind->weight * value * (1 + 0.01f * CurrentPlayer().heart9.currentLevel);
}

int64_t Equipment::ReduceStone(int blessing) {
  return ToLong(std::pow(61.0f, static_cast<float>(blessing) * 0.008f + 1));
}

float Equipment::GetOrgan() const {
  static const auto bonusByLevel = [] {
    std::array<float, kBlessingSteps + 1> sums{};
    for (int step = 0; step < kBlessingSteps; ++step) sums[step + 1] = sums[step] + BlessingStep(step);
    return sums;
  }();
  return bonusByLevel[std::clamp(organ, 0, kBlessingSteps)];
}

float Equipment::GetAdder(int resonance) {
  float percent = 0;
  for (int step = 0; step < resonance; ++step) percent += 1 + 0.01f * static_cast<float>(step);
  return percent / 100;
}

}  // namespace biluo
