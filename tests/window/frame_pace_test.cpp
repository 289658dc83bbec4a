#include <gtest/gtest.h>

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

}  // namespace
}  // namespace biluo
