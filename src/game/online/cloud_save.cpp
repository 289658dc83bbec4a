// The cloud copy: upload, restore, and the reset.
#include "engine/errors.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/player_info.h"
#include "game/core/records/player.h"
#include "game/core/records/record_json.h"
#include "game/core/save_texts.h"
#include "game/online/backend_request.h"
#include "game/online/login_role.h"
#include "game/online/scenes.h"
#include "game/online/sdk_mng.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

constexpr float kQuitDelaySeconds = 3;
constexpr char kNoQuotaTip[] =
    "读档次数不足，默认是没有次数的\n此功能为特殊情况使用，比如换手机\n换完之后需要重新进入游戏";

// While one exists, a login adopts the cloud copy. It outlives the login component, and ends with the run.
class RestoreRequest : public Component, public Singleton<RestoreRequest> {};

Notice QuotaOf(const std::string& json) { return TryFromJson<Notice>(json).value_or(Notice{}); }

}  // namespace

Sequence LoginRole::UpdateRoleIEnumerator(std::string player, std::string equipment, std::string bag,
                                          SaveReason reason) {
  co_await RequestPause();
  const PGSave save{std::move(player), std::move(equipment), std::move(bag), NOC};
  const bool accepted = co_await Write(UPInitNet(updateRoleURL, save, AccountType::Player, token), "EEE");
  if (!accepted) co_return;
  if (reason == SaveReason::kPlayerAsked) cloudButtons.ConfirmUpload();
}

Sequence LoginRole::GetRoleInfoRead() {
  co_await RequestPause();
  if (!QuotaOf(NOC).AllowsRestore()) {
    ShowTip(kNoQuotaTip);
    co_return;
  }
  // A reply too short to be a login ends the restore without a word.
  const auto text = co_await Send(InitNet(loginURL, pdd));
  if (!text || IsShortReply(*text)) co_return;
  const auto reply = ParseReply<PGData>(*text);
  if (!reply) co_return;
  // A refused login carries neither a token nor a save: taking its empty token would end the session, and its missing
  // quota would be told as an empty one.
  if (reply->code != kSuccess) {
    ShowTip("读档失败\n" + reply->message);
    co_return;
  }
  token = reply->token;
  if (!QuotaOf(reply->roleInfo.notice).AllowsRestore()) {
    ShowTip(kNoQuotaTip);
  } else if (!HoldsDocument(reply->roleInfo)) {
    ShowTip("-服务器存档不存在");
  } else {
    GetTime(reply->time);
    RestartToRestore();
  }
}

void LoginRole::RestartToRestore() {
  if (!RestoreAsked()) CreatePersistentNode("restore").AddComponent<RestoreRequest>();
  LoadScene(kFirstScene);
  node().Destroy();
}

bool LoginRole::RestoreAsked() { return RestoreRequest::instance != nullptr; }

void LoginRole::AdoptCloudCopy(const PlayerData& role) {
  const bool free = CurrentSettings().Get("adfh") == "true";  // an operator's setting: adopting spends no restore
  Notice quota = QuotaOf(role.notice);
  if (!quota.AllowsRestore() && !free) {
    ShowTip(kNoQuotaTip);
    return PlayerInfo::ReadGame();
  }
  if (!DecodeSave({role.playerData1, role.playerData2, role.playerData3})) return PlayerInfo::FallBackToFile();
  PlayerInfo::Adopt({role.playerData1, role.playerData2, role.playerData3});
  if (!free) quota.currentDownLoad += 1;
  NOC = ToJson(quota);
  Start(UpdateRoleIEnumerator(role.playerData1, role.playerData2, role.playerData3));
}

void LoginRole::ResetGame() { Start(Reset()); }

Sequence LoginRole::Reset() {
  UIManager::instance->PanelState(true);
  CurrentPlayer().reset = true;
  // Straight to the writer, since this save must happen even while saving is switched off. A mark that could not be
  // written is no reset: it is taken back and the game goes on.
  if (!VivazEvud::instance->SaveGame(SaveReason::kProgress)) {
    CurrentPlayer().reset = false;
    UIManager::instance->PanelState(false);
    ShowTip("清除数据失败，存档没有改变");
    co_return;
  }
  ShowTip("清除数据完毕，3秒钟后退出游戏");
  co_await Seconds(kQuitDelaySeconds);
  SdkMng::Instance->BtnQuitClick(false);
}

}  // namespace biluo
