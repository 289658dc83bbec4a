// A press on the bottom bar until its result is painted, as the window paints it: the handler and a frame, the layout,
// and the parts of a 540 × 960 picture that changed. Only Qt's copy of that picture to the screen is left out. And the
// layouts that the fight asks for.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "engine/engine.h"
#include "engine/node_data.h"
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

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The fight in the first stage at 10倍速, as the window follows it: the layout after each frame that changed the
// screen, in processor time, then listing, comparing and painting what it changed, and the share of frames in which the
// game acts, the only ones that wake the window. A change that leaves the display list as it was costs a layout for
// nothing.
void LayOutWhatAFightChanges(benchmark::State& state) {
  LateGameWithFullBag game("lay-out-a-fight", state.range(0));
  for (const char* path :
       {"UpFunction/FunctionBar_Fight/Button", "Fight/NormalLevel/NormalLevelItem0", "Fight/Tip/Sure"}) {
    game.Press(path);
  }
  Materials& materials = OffscreenMaterials();
  Layout layout = LayOut(materials);
  DisplayList marks = ListMarks(layout);
  const Viewport viewport(layout.canvas.size(), QSizeF(kWindow));
  QImage image(kWindow, QImage::Format_RGB32);
  Paint(image, image.rect(), marks.marks, viewport, materials);
  int64_t frames = 0, due = 0, changes = 0, voids = 0;
  double seconds = 0, painting = 0, pixels = 0;
  for (auto _ : state) {
    CurrentPlayer().energy = CurrentPlayer().maxenergy;
    for (int frame = 0; frame < kFramesPerSecond; ++frame, ++frames) {
      const Due next = Engine::Current().NextDue();
      due += next.frames == 1 || next.realTime < RealTime() + 1.0 / kFramesPerSecond;
      const uint64_t revision = ScreenRevision();
      game.Wait(1.0 / kFramesPerSecond);
      if (ScreenRevision() == revision) continue;
      ++changes;
      const double began = ThreadSeconds();
      layout = LayOut(materials, {}, std::move(layout));
      seconds += ThreadSeconds() - began;
      const double listed = ThreadSeconds();
      DisplayList now = ListMarks(layout, {}, &marks);
      const auto parts = ChangedParts(marks, now, viewport);
      Paint(image, parts, now.marks, viewport, materials);
      for (const QRect& part : parts) pixels += part.width() * part.height();
      painting += ThreadSeconds() - listed;
      voids += parts.empty();
      marks = std::move(now);
    }
  }
  state.counters["us a layout"] = seconds / static_cast<double>(changes) * 1e6;
  // Listing the marks, finding what changed and painting it, at the window's size.
  state.counters["us painting"] = painting / static_cast<double>(changes) * 1e6;
  state.counters["pixels a change"] = pixels / static_cast<double>(changes);
  state.counters["changes a second"] = static_cast<double>(changes) / frames * kFramesPerSecond;
  state.counters["woken %"] = static_cast<double>(due) / frames * 100;
  state.counters["void changes"] = static_cast<double>(voids);  // that leave what is painted as it was
}
BENCHMARK(LayOutWhatAFightChanges)->Arg(0)->Arg(2000)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace biluo
