/*
 * Starts the message service for its scene, drives its per-frame work and wraps platform calls
 * such as links, clipboard and canvas width. Init binds the battle log and roll-tip holder outside
 * the first scene, and the roll-tip code tests Content before using either. OnUpdate and NextDue
 * share tps and tipcd with that code, so the pacing and the announced frame must change together.
 */
#include "game/ui/vivaz_evud.h"

#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/records/base_player.h"
#include "game/online/sdk_mng.h"
#include "game/online/version_check.h"
#include "game/ui/drag_ui.h"
#include "game/ui/role_window.h"

namespace biluo {
namespace {

constexpr int kLowestStoredWidth = 200;  // anything less means that none was chosen
constexpr int kNarrowestCanvas = 650;
constexpr int kWidestCanvas = 1000;
constexpr float kActivityLevel = 50;

constexpr const char* kChannelButtons[] = {"Other/About/ContackGM", "Other/About/AddGroup", "Other/About/UpdateFile",
                                           "Other/About/Update", "Role/Gang/Content/GangList/AddGroup"};

}  // namespace

REGISTER_COMPONENT(VivazEvud);

void VivazEvud::Init() {
  test = false;
  testSTR = CurrentSettings().Get("testSTR");
  Instantiate("Config/Timer/GameObject", Canvas());
  if (!InFirstScene()) {
    Content = Canvas().text("Fight/BigLog/Viewport/Content");
    tp = Canvas()["TipPool"];
  } else if (!EditorVersion()) {
    node()["TestPanel"].Hide();
  }
}

Sequence VivazEvud::StartUp() {
  CurrentDevice().KeepAwake();
  co_await Seconds(1);
  if (InFirstScene()) {
    node()["FirstShow"].Hide();
  } else {
    Start(ShowNotice(*this, Canvas()));
  }
}

void VivazEvud::OnUpdate() {
  PaceRollTips();
  if (KeyPressed(kBackKey) && SdkMng::Instance) SdkMng::Instance->BtnQuitClick(true);
}

// The oldest roll tip's end; the back key is the player's.
Due VivazEvud::NextDue() const {
  if (tps.empty()) return {};
  // A fresh tip in a short queue sets tipcd to -45, so this gives 8 + 45 = 53 frames; the floor of
  // 1 keeps the wait positive.
  return {.frames = std::max(1, kRollTipLeavesAt - tipcd)};
}

bool VivazEvud::IOS() { return GameConfig::isIos(); }
bool VivazEvud::TestVersion() { return GameConfig::isTestBuild(); }
bool VivazEvud::EditorVersion() { return GameConfig::isDeveloper(); }

void VivazEvud::OpenURL(const std::string& url) {
  // Qualified because the member ShowTip hides the free function and needs an instance, which a
  // static method lacks.
  if (!OpenWebAddress(Trim(url))) biluo::ShowTip("没有可以打开的网址");
}

void VivazEvud::Copy(const std::string& text) { CurrentDevice().SetClipboard(text); }
void VivazEvud::CopyLog(const std::string& text) { SdkMng::Instance->RequestWriteClipboard(text); }

void VivazEvud::SetResolution() {
  const int width = KeyValues().GetInt("Resolution2");
  if (width < kLowestStoredWidth) return;
  const float previous = CanvasWidth();
  // A stored 1200 or 300 falls back to kCanvasWidth, while 150 has already returned and leaves the
  // canvas unchanged.
  SetCanvasWidth(width >= kNarrowestCanvas && width <= kWidestCanvas ? static_cast<float>(width) : kCanvasWidth);
  if (DragUI::instance) DragUI::instance->FollowCanvasWidth(previous);
}

void VivazEvud::OtherPlog2() const {
  if (go) go.Hide();
  for (const char* path : kChannelButtons) {
    // A path that is not found is skipped.
    if (const Node button = Canvas().TryFind(path)) button.SetActive(op.addContackGM);
  }
}

Sequence VivazEvud::Act2() {
  if (CurrentBasePlayer().level < kActivityLevel) {
    biluo::ShowTip("50级开放活动");
    // Developer mode continues to the page despite the tip.
    if (!EditorVersion()) co_return;
  }
  SelectRolePage(CurrentPlayer(), "Activity");
  co_await Seconds(0.05f);
  SelectRolePage(CurrentPlayer(), "Activity");
}

}  // namespace biluo
