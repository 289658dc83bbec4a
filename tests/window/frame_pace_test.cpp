#include <gtest/gtest.h>

#include "window/frame_clock.h"

namespace biluo {
namespace {

TEST(FramePace, SlowsDownOnlyOnAStillOrUnseenScreen) {
  FramePace pace;
  pace.Changed(10);
  const struct {
    double seconds;
    bool seen;
    std::chrono::milliseconds interval;
  } cases[] = {
      {10.2, true, FramePace::kFrameInterval},
      {10.5, true, FramePace::kFrameInterval},
      {10.6, true, FramePace::kSlowInterval},
      {10.2, false, FramePace::kSlowInterval},
  };
  for (const auto& [seconds, seen, interval] : cases) {
    EXPECT_EQ(pace.Interval(seconds, seen), interval) << seconds << (seen ? " seen" : " unseen");
  }
  // A change heard of late does not undo a later one.
  pace.Changed(12);
  pace.Changed(11);
  EXPECT_EQ(pace.Interval(12.4, true), FramePace::kFrameInterval);
}

}  // namespace
}  // namespace biluo
