// What a piece is worth: its combat power, its stars and the bonuses of blessing.
#include "game/items/equipment_power.h"

#include <cmath>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/records/base_player.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

// Combat power for each point of a gem's value. The first row whose name occurs in the gem's name
// counts.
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

// The halving is in whole numbers: step 0 costs 61 stones, which gives 30 and so 0.30. The curve
// reaches about 305 at step 210, and the line goes on with 315, 330 and so on.
float BlessingStep(int step) {
  if (step <= kLastCurvedStep) return static_cast<float>(BlessingStones(step) / 2) * 0.01f;
  return static_cast<float>(315 + 15 * (step - kLastCurvedStep - 1));
}

void AddGemPower(Equipment& piece, std::string_view gemName, float value) {
  const GemWeight* kind = FindIf(kGemWeights, [&](const GemWeight& row) { return Contains(gemName, row.name); });
  if (kind) piece.ce += kind->weight * value * (1 + 0.01f * CurrentBasePlayer().heart9.currentLevel);
}

}  // namespace

void UpdatePiecePower(Equipment& piece, ItemState state) {
  Bag().NoteChange(piece);
  const Equipment& p = piece;
  // Assigned afresh, so that repeated calls don't pile up the gems added below. `allPoint` counts
  // towards all four attributes and is thus worth 3 * 2.22 + 5 = 11.66 a point.
  piece.ce = (p.intensifyHp + p.maxHp) * 0.05f + (p.allPoint + p.healthPoint) * 2.22f + (p.allPoint + p.bodyPoint) * 5 +
             (p.allPoint + p.strongPoint) * 2.22f + (p.allPoint + p.staminaPoint) * 2.22f +
             (p.intensifyAttack + p.attack) * 0.27f + (p.intensifyDefence + p.defence) * 0.27f +
             (p.intensifyHitrate + p.hitRate) * 0.25f + (p.intensifyCrit + p.crit) * 33.33f +
             (p.intensifyDodge + p.dodge) * 0.74f;
  // The gems belong to the slot, so a piece that isn't worn must not count them.
  if (state != ItemState::OnBody || !piece.HasHoles()) return;
  for (const Item& gem : CurrentBasePlayer().holelist(piece.slot())) AddGemPower(piece, gem.nickName, gem.hole1);
}

// Grows by a factor of 61 every 125 levels: 61 at level 0, about 3,721 at level 125.
int64_t BlessingStones(int blessing) { return ToLong(std::pow(61.0f, static_cast<float>(blessing) * 0.008f + 1)); }

float BlessingBonus(const Equipment& piece) {
  // Built once, on the first call. Entry n is the sum of the steps 0 to n - 1: 0 for level 0, 0.30
  // for level 1, 0.61 for level 2. Levels outside the table are clamped to its ends.
  static const auto bonusByLevel = [] {
    std::array<float, kBlessingSteps + 1> sums{};
    for (int step = 0; step < kBlessingSteps; ++step) sums[step + 1] = sums[step] + BlessingStep(step);
    return sums;
  }();
  return bonusByLevel[std::clamp(piece.organ, 0, kBlessingSteps)];
}

// Level 3 gives 1 + 1.01 + 1.02 = 3.03 percent, returned as 0.0303. Zero and below give 0.
float ResonanceBonus(int resonance) {
  float percent = 0;
  for (int step = 0; step < resonance; ++step) percent += 1 + 0.01f * static_cast<float>(step);
  return percent / 100;
}

}  // namespace biluo
