/*
 * Makes the cloud buttons act on a second press in a row. They share previousExitState, so
 * pressing the other one in between starts the count again. ReadToCloud clears it at once, while
 * SaveToCloud leaves that to ConfirmUpload.
 */
#include "game/online/cloud_buttons.h"

#include "game/core/game_config.h"
#include "game/core/messages.h"
#include "game/core/screen_requests.h"
#include "game/online/login_role.h"

namespace biluo {
namespace {

constexpr char kSaveButton[] = "SaveToCloud";

}  // namespace

bool CloudButtons::IsSecondPress(const std::string& button) {
  // Stores this press and compares it with the one before in a single step.
  if (std::exchange(previousExitState, button) == button) return true;
  if (!GameConfig::isDeveloper()) ShowTip("为防止错误点击，请再点击一次");
  return false;
}

void CloudButtons::ReadToCloud() {
  if (!IsSecondPress("ReadToCloud")) return;
  previousExitState.clear();
  LoginRole::instance->Start(LoginRole::instance->GetRoleInfoRead());
}

void CloudButtons::SaveToCloud() {
  if (IsSecondPress(kSaveButton)) SaveGame(SaveReason::kPlayerAsked);
}

void CloudButtons::ConfirmUpload() {
  previousExitState.clear();
  ShowTip("保存成功");
}

}  // namespace biluo
