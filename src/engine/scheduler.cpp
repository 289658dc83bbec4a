#include "engine/scheduler.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/errors.h"
#include "engine/numbers.h"
#include "engine/strings.h"

namespace biluo {
namespace {

// A wait of a whole number of frames must not last one more because of rounding.
constexpr double kTolerance = 1e-5;

}  // namespace

void Scheduler::Start(Component& owner, Sequence sequence, Lasts lasts) {
  Run& run = *runs_.emplace_back(new Run{&owner, lasts, std::move(sequence)});
  run.stopped = Lifecycle::HasEnded(owner) || (lasts == Lasts::WhileShown && !owner.node().shown());
  run.sequence->handle_.promise().suspension = &run.suspension;
  run.suspension.resumeAt = run.sequence->handle_;
  Resume(run);
}

void Scheduler::Stop(const Component& owner, Lasts which) {
  // Only those there now: a guard that runs during the unwinding may start others.
  for (size_t index = 0, count = runs_.size(); index < count; ++index) {
    Run& run = *runs_[index];
    if (run.owner != &owner || run.lasts != which) continue;
    run.stopped = true;
    if (!run.running) Unwind(run);
  }
}

void Scheduler::RunFrame() {
  const Engine& engine = Engine::Current();
  for (size_t index = 0; index < runs_.size(); ++index) {
    Run& run = *runs_[index];
    if (!run.sequence || run.sleptInFrame == engine.frame() || engine.gameTime() < run.wakeTime) continue;
    if (!run.suspension.until || run.suspension.until()) Resume(run);
  }
  std::erase_if(runs_, [](const auto& run) { return !run->sequence; });
}

Due Scheduler::NextDue() const {
  const Engine& engine = Engine::Current();
  const double frameSeconds = static_cast<double>(engine.timeScale()) / kFramesPerSecond;
  Due due;
  for (const auto& run : runs_) {
    if (!run->sequence) continue;
    if (const Suspension& waiting = run->suspension; waiting.until) {
      // Asked now too: what it waits for may have come between frames.
      if (!(waiting.quietUntil > -std::numeric_limits<double>::infinity()) || waiting.until()) return {.frames = 1};
      due.realTime = std::min(due.realTime, waiting.quietUntil);
      continue;
    }
    const double left = run->wakeTime - engine.gameTime();
    if (left <= 0) return {.frames = 1};
    // Never a frame late, whatever the sums' rounding: at worst the window wakes a frame early and asks again.
    constexpr double kRounding = 1e-6;  // of a frame
    if (frameSeconds > 0) {
      due.frames = std::min(due.frames, std::max<int64_t>(1, ToLong(std::ceil(left / frameSeconds - kRounding))));
    }
  }
  return due;
}

void Scheduler::Resume(Run& run) {
  run.running = true;
  run.suspension.resumeAt.resume();
  run.running = false;

  const auto handle = run.sequence->handle_;
  if (const std::exception_ptr error = handle.promise().error) {
    RunGuarded(Cat("a sequence of \"", run.owner->node().name(), "\""), [&] { std::rethrow_exception(error); });
  }
  if (handle.done() || run.stopped) return Unwind(run);
  run.wakeTime = Engine::Current().gameTime() + run.suspension.seconds - kTolerance;
  run.sleptInFrame = Engine::Current().frame();
}

void Scheduler::Unwind(Run& run) {
  // Out of the run first, so that a guard that stops sequences again finds this one ended.
  const std::optional<Sequence> ending = std::move(run.sequence);
  run.sequence.reset();
  run.suspension.until = nullptr;
}

}  // namespace biluo
