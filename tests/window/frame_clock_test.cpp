#include "window/frame_clock.h"

#include <gmock/gmock.h>

namespace biluo {
namespace {

constexpr double kFrame = 1.0 / kFramesPerSecond;

TEST(FrameClock, KeepsToTheClockAndCatchesUpWithinLimits) {
  FrameClock clock;
  EXPECT_EQ(clock.FramesDue(0.5 * kFrame), 0);
  EXPECT_NEAR(clock.SecondsToNextFrame(0.5 * kFrame), 0.5 * kFrame, 1e-9);
  EXPECT_EQ(clock.FramesDue(1.01 * kFrame), 1);
  EXPECT_EQ(clock.FramesDue(4.01 * kFrame), 3);
  EXPECT_EQ(clock.FramesDue(3600), FrameClock::kMostFramesAtOnce);  // a night's sleep is not played through
  EXPECT_EQ(clock.FramesDue(3600), 0);
}

TEST(FrameClock, AHurriedFrameIsDueAtOnceAndTheNextAFrameAfterIt) {
  FrameClock clock;
  EXPECT_EQ(clock.FramesDue(1.2 * kFrame), 1);
  clock.Hurry(1.3 * kFrame);
  EXPECT_EQ(clock.SecondsToNextFrame(1.3 * kFrame), 0);
  EXPECT_EQ(clock.FramesDue(1.3 * kFrame), 1);
  EXPECT_EQ(clock.FramesDue(2.25 * kFrame), 0);  // the old second frame's time, which has been run already
  EXPECT_NEAR(clock.SecondsToNextFrame(2.25 * kFrame), 0.05 * kFrame, 1e-6);
  EXPECT_EQ(clock.FramesDue(2.31 * kFrame), 1);
  clock.Hurry(2.31 * kFrame);  // as two replies in one frame
  clock.Hurry(2.31 * kFrame);
  EXPECT_EQ(clock.FramesDue(2.31 * kFrame), 1);
}

}  // namespace
}  // namespace biluo
