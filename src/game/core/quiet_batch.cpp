/*
 * Counts the live guards in variables that all of them share, so nested or overlapping batches act
 * as one. Constructors raise the counts, and the guard that brings a count back to zero ends its
 * effect.
 */
#include "game/core/quiet_batch.h"

#include <stdexcept>

#include "engine/guard.h"
#include "game/core/messages.h"
#include "game/core/screen_requests.h"

namespace biluo {
namespace {

int holdingSaves = 0, mutingTips = 0, overlays = 0;
bool uploadWanted = false;

void MuteTips(bool muted) {
  if (MessageHost* const host = ActiveMessageHost()) host->noshowtip = muted;
}

}  // namespace

QuietBatch::QuietBatch() : QuietBatch(Options{}) {}

QuietBatch::QuietBatch(Options options) : options_(options) {
  if (options_.holdSaves) ++holdingSaves;
  if (options_.muteTips) {
    ++mutingTips;
    MuteTips(true);
  }
}

QuietBatch::~QuietBatch() {
  if (options_.muteTips && --mutingTips == 0) MuteTips(false);
  if (!options_.holdSaves) return;
  // Recorded even when other holds remain, so a shorter batch's wish for an upload reaches the
  // save that the last one makes.
  uploadWanted |= options_.cloud;
  if (--holdingSaves == 0 && options_.saveAtEnd)
    RunGuarded("the save after a batch",
               [] { SaveGame(std::exchange(uploadWanted, false) ? SaveReason::kCloudCopy : SaveReason::kProgress); });
}

bool QuietBatch::Checkpoint() {
  // With the count at zero, HoldsSaves reports false while SaveGame runs.
  const ScopedValue released(holdingSaves, 0);
  return SaveGame();
}

bool QuietBatch::HoldsSaves() { return holdingSaves > 0; }

BusyOverlay::BusyOverlay() {
  if (overlays == 0) {
    ScreenRequests* const screen = ActiveScreen();
    // Thrown before the count rises, since no destructor will run for this object.
    if (!screen) throw std::logic_error("the main screen is not up");
    screen->PanelState(true);
  }
  ++overlays;
}

BusyOverlay::~BusyOverlay() {
  if (--overlays > 0) return;
  if (ScreenRequests* const screen = ActiveScreen())
    RunGuarded("the end of a batch", [screen] { screen->PanelState(false); });
}

}  // namespace biluo
