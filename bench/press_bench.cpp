// A press on the bottom bar until its result is painted, as the window paints it: the handler and a frame, the layout,
// and the parts of a 540 × 960 picture that changed. Only Qt's copy of that picture to the screen is left out.
#include <benchmark/benchmark.h>

#include <chrono>

#include "late_game.h"
#include "window/offscreen.h"
#include "window/painting.h"

namespace biluo {
namespace {

constexpr QSize kWindow(540, 960);

class Screen {
 public:
  Screen() : image_(kWindow, QImage::Format_RGB32) { Draw(true); }

  // Returns the share of the picture painted.
  double Draw(bool whole = false) {
    const Layout layout = LayOut(materials_);
    DisplayList marks = ListMarks(layout);
    const Viewport viewport(layout.canvas.size(), kWindow);
    double pixels = 0;
    for (const QRect& part : whole ? std::vector{image_.rect()} : ChangedParts(marks_, marks, viewport)) {
      Paint(image_, part, marks.marks, viewport, materials_);
      pixels += part.width() * part.height();
    }
    marks_ = std::move(marks);
    return pixels / (image_.width() * image_.height());
  }

 private:
  Materials& materials_ = OffscreenMaterials();
  QImage image_;
  DisplayList marks_;
};

void PressAPageButtonUntilDrawn(benchmark::State& state) {
  LateGameWithFullBag game("press-until-drawn");
  Screen screen;
  const char* pages[] = {"Role", "Shop", "Other", "Fight"};
  std::vector<double> milliseconds;
  double painted = 0;
  for (size_t turn = 0; auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    game.Press(Cat("DownFunction/", pages[turn++ % std::size(pages)]));
    painted += screen.Draw();
    milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
    state.PauseTiming();
    game.Dismiss();
    screen.Draw();
    state.ResumeTiming();
  }
  std::ranges::sort(milliseconds);
  state.counters["median ms"] = milliseconds[milliseconds.size() / 2];
  state.counters["slowest ms"] = milliseconds.back();
  state.counters["painted"] = painted / static_cast<double>(milliseconds.size());
}
BENCHMARK(PressAPageButtonUntilDrawn)->UseRealTime()->MinTime(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace biluo
