// The save: the entry stamps the player and reports a write that failed; the writer packs the game, writes it, and
// hands a copy to the cloud.
#include "engine/errors.h"
#include "game/core/current_player.h"
#include "game/core/game_steps.h"
#include "game/core/messages.h"
#include "game/core/player_info.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/player.h"
#include "game/core/save_texts.h"
#include "game/items/knapsack.h"
#include "game/online/login_role.h"
#include "game/partner/active_partner.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"
#include "protocol/version.h"

namespace biluo {
namespace {

constexpr float kScoredFromLevel = 239;
constexpr float kCloudLevel = 50;  // the level from which a save also keeps a copy in the cloud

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

bool VivazEvud::SaveGame(SaveReason reason) {
  Player& player = CurrentPlayer();
  if (const PlayerCopy* partner = ActivePartner()) player.pc = *partner;
  if (oldversion || test) return false;

  SaveTexts texts = UIManager::instance->GetSaveInfo();
  const SaveStretches stretches = LastEncodedStretches();  // of these texts, which go to the file as they are
  // Also after a failed write: the cloud may then hold the only copy.
  std::optional<SaveTexts> uploaded;
  const bool cloud = reason != SaveReason::kProgress;
  if (cloud && (EditorVersion() ? test2 : player.level >= kCloudLevel)) uploaded = texts;
  const bool written = PlayerInfo::SaveGame(std::move(texts), &stretches);
  if (written) WitnessStep(GameStep::Kind::kSave, "", cloud);
  if (EditorVersion() && test2) Log("保存成功");
  if (uploaded) {
    LoginRole& login = *LoginRole::instance;
    login.Start(login.UpdateRoleIEnumerator(std::move(uploaded->player), std::move(uploaded->equipment),
                                            std::move(uploaded->bag), reason));
  }
  return written;
}

SaveTexts UIManager::GetSaveInfo() const {
  Knapsack& bag = Bag();
  const std::optional<ListChanges> changes = bag.ChangesSinceSave();
  SaveTexts texts = EncodeSave(CurrentPlayer(), bag.equipmentList, bag.itemList, changes ? &*changes : nullptr);
  bag.Saved();
  return texts;
}

}  // namespace biluo
