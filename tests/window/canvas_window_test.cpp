#include "window/canvas_window.h"

#include <gtest/gtest.h>

namespace biluo {
namespace {

// A portrait window of the default size, on a wide screen and on a narrow one.
TEST(CanvasWindow, TakesTheShapeOfTheCanvasWithinTheScreen) {
  const QSize window(540, 960), wide(1920, 1080), narrow(600, 1200);
  const struct {
    QSizeF canvas;
    QSize room, expected;
  } cases[] = {{{720, 1280}, wide, {540, 960}},
               {{1000, 1280}, wide, {750, 960}},
               {{650, 1280}, wide, {488, 960}},
               {{1000, 1280}, narrow, {552, 706}}};
  for (const auto& [canvas, room, expected] : cases) {
    EXPECT_EQ(SizeForCanvas(window, canvas, room), expected) << canvas.width() << " on " << room.width();
  }
}

}  // namespace
}  // namespace biluo
