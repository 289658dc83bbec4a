// Lets the game go on when its version fits the one that the notice names, and stops it otherwise.
#include "game/ui/vivaz_evud.h"

#include "engine/strings.h"
#include "game/online/get_net_time.h"
#include "game/online/loading.h"
#include "game/online/login_role.h"
#include "game/online/version_check.h"
#include "protocol/notice_text.h"
#include "protocol/version.h"

namespace biluo {
namespace {

// How far, in dotless numbers, the app may be ahead of the notice.
constexpr float kMostAhead = 20;
constexpr char kKeepInstalled[] = "更新时不要卸载，覆盖安装即可\n";

// Nothing closes this dialog.
TipDialog ShowUpdatePrompt(const VivazEvud& service, const std::string& tip, float newVersion) {
  const Node banner = service.node()["ImageTip"];
  banner.text("Text").Set(
      Cat(kKeepInstalled, "当前版本为", AreaAndVersion(), "\n<color=red>最新版本为", newVersion, "</color>"));
  banner.Show();

  const TipDialog dialog = ShowTip(tip);
  if (!dialog) return dialog;
  const Node join = dialog.node()["Return"];
  if (GameConfig::isIos()) {
    const Button update = join.Clone(join.parent()).button();
    update.SetName("Update");
    update.text().Set("<color=red>更新</color>");
    update.OnClick([&service, shown = dialog.node()] {
      shown.Show();
      service.UpDateFile();
    });
  }
  join.SetActive(service.op.addGroup);
  return dialog.KeepOpenOnTap().SetReturnLabel("加群").OnReturn([&service, shown = dialog.node()] {
    shown.Show();
    service.AddGroup();
  });
}

}  // namespace

void CheckAppVersion(VivazEvud& host, bool sign) {
  if (sign) GetNetTime::instance->Sign();
  const std::optional<PGSave>& notice = LoginRole::instance->notice;
  if (!notice) {
    ShowTip("公告获取失败");
    return;
  }
  const auto latest = VersionNumber(notice->playerData2);
  if (!latest) return;
  const float ahead = VersionNumber(kAppVersion).value() - *latest;
  if (ahead >= 0 && ahead <= kMostAhead) {
    if (Loading* loading = host.node().TryComponent<Loading>()) loading->startGame();
    return;
  }

  host.oldversion = true;
  // The main scene's notice was checked before that scene was loaded, so only the first scene gets here.
  host.Start(ShowNotice(host, host.node()));  // brings the group's number and the links
  const std::string fromGroup = Cat("可以加群<color=orange>", host.op.ggroup, "</color>下载");
  if (ahead < 0) {
    ShowUpdatePrompt(host, fromGroup, *latest);
    return;
  }
  const std::string fromStore = fromGroup + "\n或者前往应用商店下载即可";
  const TipDialog dialog = ShowUpdatePrompt(host, fromStore, *latest);
  dialog.ShowOther("下载", [&host, shown = dialog.node()] {
    shown.Show();
    host.UpDateFile();
  });
  host.node()
      .text("PercentText")
      .Set(Cat(kKeepInstalled, fromStore,
               "\n\n<color=red><size=50>版本过低</size></color>，请到应用商店或者官方群更新"));
}

}  // namespace biluo
