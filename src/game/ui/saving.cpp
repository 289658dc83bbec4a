// The save entry: stamps the player, hands over to the save writer, and reports a write that failed.
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/quiet_batch.h"
#include "game/core/save_texts.h"
#include "game/items/knapsack.h"
#include "game/online/login_role.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"
#include "protocol/version.h"

namespace biluo {
namespace {

constexpr float kScoredFromLevel = 239;

void Stamp(Player& player) {
  player.log.exittime = LoginRole::instance->nowtime.Format(kMinutePattern);
  const bool scored = player.level >= kScoredFromLevel;
  player.endlessScore = scored ? static_cast<float>(player.mo.normalLV.size()) : 0;
  player.answerScore = scored ? player.CountHJ() : 0;
  player.log.version = kAppVersion;
}

// The next tip replaces ours, so a banner stays up until a save succeeds.
void ReportFailedWrite(const Node& banner) {
  if (!banner.active()) ShowTipALL("保存失败，进度没有写入存档\n请检查磁盘空间和存档目录的权限");
  banner.Show();
}

}  // namespace

bool UIManager::SaveGame(SaveReason reason) {
  if (!save || QuietBatch::HoldsSaves()) return false;
  Player& player = CurrentPlayer();
  Stamp(player);
  if (!player.equipmentlist[Slot::Artifact].use) {
    if (tran) tran["Panel"].Show();
    return false;
  }
  const bool written = VivazEvud::instance->SaveGame(reason);
  const bool failed = PlayerInfo::TakeWriteFailure();
  // A batch that ends because the game is closing still saves, but has no screen left.
  if (!tran) return written;
  if (failed) ReportFailedWrite(tran["SaveWarning"]);
  if (written) tran["SaveWarning"].Hide();
  return written;
}

SaveTexts UIManager::GetSaveInfo() const {
  return EncodeSave(CurrentPlayer(), knapsack->equipmentList, knapsack->itemList);
}

}  // namespace biluo
