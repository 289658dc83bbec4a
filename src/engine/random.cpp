/*
 * Draws come from one generator shared by the program, unless the innermost living ScriptedDice
 * still has a roll to give. Each ScriptedDice keeps the one it displaced and puts it back on
 * destruction, so they must end in the reverse order of their making.
 */
#include "engine/random.h"

#include <algorithm>
#include <optional>
#include <random>
#include <utility>

#include "engine/numbers.h"

namespace biluo {
namespace {

std::mt19937_64 generator{std::random_device{}()};
ScriptedDice* script = nullptr;

}  // namespace

struct Draw {
  static std::optional<double> Scripted() {
    if (!script || script->rolls_.empty()) return std::nullopt;
    const double roll = script->rolls_.front();
    // With RepeatLast, {3, 5} gives 3, 5, 5 and so on.
    if (script->rolls_.size() > 1 || !script->repeatLast_) script->rolls_.pop_front();
    return roll;
  }
};

int RandomInt(int min, int max) {
  max = std::max(min, max);
  if (const auto roll = Draw::Scripted()) return std::clamp(ToInt(*roll), min, max);
  // Counted in 64 bits, as the full range of int has 2^32 values.
  const auto span = static_cast<uint64_t>(int64_t{max} - min + 1);
  return ToInt(min + static_cast<int64_t>(generator() % span));
}

float RandomFloat(float min, float max) {
  if (const auto roll = Draw::Scripted()) {
    return std::clamp(static_cast<float>(*roll), std::min(min, max), std::max(min, max));
  }
  // The top 24 bits, which a float holds exactly; the fraction runs from 0 to 1, both included.
  const float fraction = static_cast<float>(generator() >> 40) / 0xFFFFFF;
  return min + (max - min) * fraction;
}

void SeedRandom(uint64_t seed) { generator.seed(seed); }

ScriptedDice::ScriptedDice(std::initializer_list<double> rolls) : rolls_(rolls), outer_(std::exchange(script, this)) {}
ScriptedDice::~ScriptedDice() { script = outer_; }

}  // namespace biluo
