#pragma once

#include <algorithm>
#include <chrono>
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

// How long the window sleeps before it runs the frames due and draws. Minimised, or on a screen that has stood still
// for a while with no input, the same frames are run in fewer wakings, since most of a still screen's cost is the
// waking itself: a change is then shown up to one interval late, and the frames after it at the full rate again.
class FramePace {
 public:
  static constexpr std::chrono::milliseconds kFrameInterval{16};
  static constexpr std::chrono::milliseconds kSlowInterval{100};
  static constexpr double kStillAfterSeconds = 0.5;

  // The player's input, or a change of the screen, at `seconds` on the clock.
  void Changed(double seconds) { lastChange_ = std::max(lastChange_, seconds); }
  std::chrono::milliseconds Interval(double seconds, bool seen) const {
    return seen && seconds - lastChange_ <= kStillAfterSeconds ? kFrameInterval : kSlowInterval;
  }

 private:
  double lastChange_ = 0;
};

}  // namespace biluo
