/*
 * Passes each reported step to one replaceable watcher, and does nothing while none is set.
 */
#include "game/core/game_steps.h"

#include <utility>

namespace biluo {
namespace {

StepWatcher watcher;

}  // namespace

// Handing back the old watcher lets a caller restore it afterwards.
StepWatcher SetStepWatcher(StepWatcher replacement) { return std::exchange(watcher, std::move(replacement)); }

void WitnessStep(GameStep::Kind kind, const std::string& text, bool cloud) {
  if (watcher) watcher(GameStep{.kind = kind, .text = text, .cloud = cloud});
}

}  // namespace biluo
