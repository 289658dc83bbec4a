#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "window/frame_clock.h"

namespace biluo {
namespace {

TEST(FramePace, IsStillOnlyHalfASecondAfterTheLastChangeAndLeftAloneAsLongAfterInput) {
  using enum FramePace::Activity;
  FramePace pace;
  pace.Changed(10);
  EXPECT_FALSE(pace.Still(10.2));
  EXPECT_FALSE(pace.Still(10.5));
  EXPECT_TRUE(pace.Still(10.6));
  // A change heard of late does not undo a later one.
  pace.Changed(12);
  pace.Changed(11);
  EXPECT_FALSE(pace.Still(12.4));
  pace.Input(13);
  pace.Changed(13.4);
  EXPECT_EQ(pace.ActivityAt(13.5), Attended);
  EXPECT_EQ(pace.ActivityAt(13.6), Unattended);
  EXPECT_EQ(pace.ActivityAt(14), Still);
}

TEST(FramePace, TheWindowSleepsUntilTheGameHasSomethingToDo) {
  constexpr double kNoMoment = std::numeric_limits<double>::infinity();
  using enum FramePace::Activity;
  struct Case {
    FramePace::Activity activity;
    int64_t frames;
    double realTime;
    int64_t milliseconds;
  };
  for (const Case& test : {Case{Still, Due::kNever, kNoMoment, 1000},  // at most a second
                           {Still, 2, kNoMoment, 100},                 // no more often than ten times a second
                           {Still, 30, kNoMoment, 500},
                           {Still, 30, 0.25, 251},  // just past the moment
                           {Still, Due::kNever, -1, 17},
                           // With the player, a screen that changes wakes in the very frame that is due.
                           {Attended, 1, kNoMoment, 17},
                           {Attended, 2, kNoMoment, 34},
                           {Attended, 3, 0.02, 21},
                           {Attended, Due::kNever, kNoMoment, 1000},
                           // Left alone, in every other frame at most, but for a moment of real time.
                           {Unattended, 1, kNoMoment, 34},
                           {Unattended, 3, kNoMoment, 50},
                           {Unattended, 1, 0.02, 21},
                           {Unattended, Due::kNever, kNoMoment, 1000}}) {
    const FrameClock clock;
    EXPECT_EQ(FramePace::Sleep(clock, 0, {test.frames, test.realTime}, test.activity).count(), test.milliseconds)
        << static_cast<int>(test.activity) << ", " << test.frames << " frames, at " << test.realTime << " s";
  }
}

TEST(FramePace, AScreenLeftAloneIsDrawnInEveryOtherFrameAndInputInEach) {
  constexpr double kFrame = 1.0 / kFramesPerSecond;
  FramePace pace;
  const auto drawnFrames = [&pace](double from, int frames) {
    std::vector<int> drawn;
    for (int frame = 0; frame < frames; ++frame) {
      // Woken a little early or late, as a timer is.
      const double seconds = from + frame * kFrame + (frame % 2 ? -0.002 : 0.002);
      if (!pace.DrawsNow(seconds)) continue;
      pace.Drawn(seconds);
      drawn.push_back(frame);
    }
    return drawn;
  };
  pace.Input(10);
  EXPECT_EQ(drawnFrames(10.1, 4), (std::vector{0, 1, 2, 3}));
  EXPECT_EQ(drawnFrames(11, 6), (std::vector{0, 2, 4}));
  // What waits wakes the window in time for the frame after.
  pace.Drawn(20);
  EXPECT_FALSE(pace.DrawsNow(20 + kFrame));
  EXPECT_EQ(pace.UntilDrawn(20 + kFrame).count(), 17);
  EXPECT_EQ(pace.UntilDrawn(20.05).count(), 0);
  pace.Input(20.01);
  EXPECT_TRUE(pace.DrawsNow(20.02));
}

}  // namespace
}  // namespace biluo
