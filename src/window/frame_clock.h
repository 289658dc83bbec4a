#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/numbers.h"
#include "engine/services.h"

namespace biluo {

// Keeps the logical frames in step with a clock, however unevenly it is asked.
class FrameClock {
 public:
  // A stall is made up for, but not a night's sleep: the game accounts for that by the real time.
  static constexpr int kMostFramesAtOnce = 2 * kFramesPerSecond;

  // The frames that have fallen due since the last call; `seconds` count from the clock's making.
  int FramesDue(double seconds) {
    const int64_t total = ToLong(seconds * kFramesPerSecond);
    return ToInt(std::min<int64_t>(total - std::exchange(counted_, total), kMostFramesAtOnce));
  }

 private:
  int64_t counted_ = 0;
};

}  // namespace biluo
