#include "game/core/quiet_batch.h"

#include "engine/guard.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {
namespace {

int holdingSaves = 0, mutingTips = 0, overlays = 0;
bool uploadWanted = false;

void MuteTips(bool muted) {
  if (VivazEvud::instance) VivazEvud::instance->noshowtip = muted;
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
  uploadWanted |= options_.cloud;
  if (--holdingSaves == 0) RunGuarded("the save after a batch", [] { SaveGame(std::exchange(uploadWanted, false)); });
}

bool QuietBatch::Checkpoint() {
  const ScopedValue released(holdingSaves, 0);
  return SaveGame();
}

bool QuietBatch::HoldsSaves() { return holdingSaves > 0; }

BusyOverlay::BusyOverlay() {
  if (overlays == 0) MainScreen().PanelState(true);
  ++overlays;
}

BusyOverlay::~BusyOverlay() {
  if (--overlays == 0 && UIManager::instance) RunGuarded("the end of a batch", [] { MainScreen().PanelState(false); });
}

}  // namespace biluo
