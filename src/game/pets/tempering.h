// Body tempering, which turns surplus pets into lasting bonuses. Nothing is paid out of a balance: the levels bought
// are deducted whenever the available food is counted.
#pragma once

#include <array>
#include <string_view>

#include "game/core/records/pet_records.h"

namespace biluo {

inline constexpr int kPetLevelsForTempering = 500;
inline constexpr int kFoodPerTempering = 1000;
inline constexpr int kLowTemperingCap = 100, kHighTemperingCap = 10'000;

struct Tempering {
  int cap;
  std::string_view verb;
  double percentPerLevel;
  std::string_view effect;
};

// In the order of the saved entries. No calculation reads the last two.
inline constexpr std::array<Tempering, std::tuple_size_v<LianTiList>> kTemperings = {{
    {kHighTemperingCap, "增加", 0.3, "攻击"},
    {kLowTemperingCap, "降低", 0.3, "目标攻击\t"},
    {kHighTemperingCap, "增加", 0.5, "生命\t"},
    {kLowTemperingCap, "降低", 0.5, "目标生命"},
    {kHighTemperingCap, "增加", 0.5, "最终伤害"},
    {kLowTemperingCap, "增加", 0.2, "伤害减免"},
    {kLowTemperingCap, "增加", 1, "攻击"},
    {kLowTemperingCap, "增加", 1, "攻击"},
}};

// Pet food, plus the surplus copies of the pets at the cap, less what tempering has cost. It can be negative.
int AvailablePetFood(const Kennel1& kennel, const LianTiList& tempering);

}  // namespace biluo
