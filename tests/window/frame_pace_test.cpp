#include <gtest/gtest.h>

#include <limits>

#include "window/frame_clock.h"

namespace biluo {
namespace {

TEST(FramePace, IsStillOnlyHalfASecondAfterTheLastChange) {
  FramePace pace;
  pace.Changed(10);
  EXPECT_FALSE(pace.Still(10.2));
  EXPECT_FALSE(pace.Still(10.5));
  EXPECT_TRUE(pace.Still(10.6));
  // A change heard of late does not undo a later one.
  pace.Changed(12);
  pace.Changed(11);
  EXPECT_FALSE(pace.Still(12.4));
}

TEST(FramePace, AStillScreenSleepsUntilTheGameHasSomethingToDo) {
  constexpr double kNoMoment = std::numeric_limits<double>::infinity();
  struct Case {
    int64_t frames;
    double realTime;
    int64_t milliseconds;
  };
  for (const Case& test : {Case{Due::kNever, kNoMoment, 1000},  // at most a second
                           {2, kNoMoment, 100},                 // no more often than ten times a second
                           {30, kNoMoment, 500},
                           {30, 0.25, 251},  // just past the moment
                           {Due::kNever, -1, 17}}) {
    const FrameClock clock;
    EXPECT_EQ(FramePace::StillSleep(clock, 0, {test.frames, test.realTime}).count(), test.milliseconds)
        << test.frames << " frames, at " << test.realTime << " s";
  }
}

}  // namespace
}  // namespace biluo
