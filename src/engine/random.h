// All chance in the game comes from here, so that a test can hold the dice.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>

namespace biluo {

// From `min` to `max`, both included; `min` when the range is empty.
int RandomInt(int min, int max);
// From 0 to count - 1.
inline int RandomIndex(int count) { return RandomInt(0, count - 1); }
float RandomFloat(float min, float max);

void SeedRandom(uint64_t seed);

// While one lives, each draw takes its next value, held within the range asked for. Then chance takes over again,
// unless the dice were told to repeat a value.
class ScriptedDice {
 public:
  static constexpr double kLowest = -1e30;
  static constexpr double kHighest = 1e30;

  ScriptedDice(std::initializer_list<double> rolls);
  ScriptedDice(const ScriptedDice&) = delete;
  ScriptedDice& operator=(const ScriptedDice&) = delete;
  ~ScriptedDice();

  void RepeatLast() { repeatLast_ = true; }
  int remaining() const { return static_cast<int>(rolls_.size()); }

 private:
  friend struct Draw;
  std::deque<double> rolls_;
  bool repeatLast_ = false;
  ScriptedDice* outer_;
};

}  // namespace biluo
