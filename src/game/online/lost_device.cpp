// A damaged secrets file takes the device identifier with it, and so the account that derives from it. The player is
// told, and keeps the former account when its identifier can still be read from the damaged file.
#include <memory>

#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/player_info.h"
#include "game/core/records/player.h"
#include "game/core/save_texts.h"
#include "game/online/login_role.h"
#include "game/online/sdk_mng.h"

namespace biluo {
namespace {

// Nothing for a new game, or when there is no good save.
std::unique_ptr<Player> SavedPlayer() {
  auto saved = DecodeSave(PlayerInfo::Peek());
  return saved ? std::move(saved->player) : nullptr;
}

std::string RoleLabel(const Player* player) {
  return player && !player->id.empty() ? Cat("（角色ID ", player->id, "）") : "";
}

}  // namespace

Task<bool> LoginRole::SettleLostDevice() {
  const std::string keptAs = SdkMng::LostDeviceFile();
  if (keptAs.empty()) co_return true;
  const std::unique_ptr<Player> former = SavedPlayer();
  std::optional<std::string> formerId = SdkMng::FormerDeviceId();
  // The save tells whether what was read back is this device's: its account begins with the one that the id gives.
  if (formerId && former && !former->account.starts_with(DeviceAccount(*formerId))) formerId.reset();

  const std::string told = Cat("设备密钥文件已损坏，原文件保留为 ", keptAs, "\n");
  if (!formerId && !former) {
    // Nothing to keep, but the player hears of it before the scene changes.
    const TipDialog tip = ShowTip(told + "将以新账号进入游戏");
    while (tip && tip.node().shown()) co_await NextFrame();
    co_return true;
  }
  const auto keep = std::make_shared<std::optional<bool>>();
  const TipDialog offer =
      formerId ? ShowTip(Cat(told, "已从中找回原账号", RoleLabel(former.get()), "\n保留原账号，还是换成新账号？"))
               : ShowTip(Cat(told, "原账号", RoleLabel(former.get()),
                             "无法从中找回\n新账号不带原角色的云存档、读档次数和排名\n"
                             "也可以先退出，修好原文件后再进入"));
  if (!offer) co_return true;
  offer.SetReturnLabel(formerId ? "保留原账号" : "退出游戏")
      .OnReturn([keep] { *keep = true; })
      .ShowOther("使用新账号", [keep] { *keep = false; })
      .KeepOpenOnTap();
  while (!keep->has_value()) co_await NextFrame();

  if (!**keep) co_return true;  // the login makes a new identifier
  if (!formerId) {
    SdkMng::Instance->BtnQuitClick(false);
    co_return false;
  }
  if (!SdkMng::KeepDeviceId(*formerId)) {
    ShowTip("原账号没能写入设备密钥文件\n请检查存档目录的权限后重试");
    co_return false;
  }
  co_return true;
}

}  // namespace biluo
