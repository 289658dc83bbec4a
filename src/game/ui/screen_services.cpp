// The small services that features reach through the main screen.
#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/items/knapsack.h"
#include "game/online/get_net_time.h"
#include "game/online/login_role.h"
#include "game/online/sdk_mng.h"
#include "game/partner/active_partner.h"
#include "game/progression/vip_ladder.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {

ItemPtr UIManager::GetItem(std::string_view key, int type) { return type == 0 ? NewItem(key) : NewItemById(key); }

ItemPtr UIManager::GetBagItem(std::string_view key, int type) const {
  return type == 0 ? Bag().FindItem(key) : Bag().FindItemById(key);
}

void UIManager::UseText(std::string_view path, std::string content) const { tran.text(path).Set(std::move(content)); }

void UIManager::PanelState(bool blocked) {
  SaveGame();
  if (!tran || VivazEvud::IOS()) return;
  tran["Occlusion"].SetActive(blocked);
  tran["DragUI"].SetActive(!blocked);
}

void UIManager::ShowBlackBG(bool shown) const { tran["BlackBG"].SetActive(shown); }

void UIManager::SetTime(int scale) const {
  // The time scale is the whole game's: it would speed up the partner's fights too, also while they go on aside. The
  // refusal is the main game's, and is said on its screen whichever is in front.
  if (scale >= 2 && PartnerWindowRuns()) {
    ShowMainTip("伙伴战斗时无法使用神行");
    return;
  }
  SetTimeScale(static_cast<float>(scale));
}

void UIManager::SignButton() {
  if (GetNetTime::SignedInToday()) {
    ShowTip("已经签到过了\n如果签到不正常可以点右上角的设置进行签到");
    return;
  }
  tran["SignPanel"].Show();
  CheckAppVersion(*VivazEvud::instance, true);
}

void UIManager::ViewVIP(int page) {
  tran["VIPViewPanel"].Show();
  ShowVipViewer(CurrentPlayer(), page);
}

void UIManager::Copy(const std::string& text) { SdkMng::Instance->RequestWriteClipboard(text); }

std::string UIManager::Paste() { return SdkMng::Instance->RequestReadClipboard(); }

int UIManager::GetWeek(bool weeks) {
  const int days = (LoginRole::instance->nowtime - DateTime(2020, 8, 10)).WholeDays();
  return weeks ? days / 7 : days;
}

}  // namespace biluo
