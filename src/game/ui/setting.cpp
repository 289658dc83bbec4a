/*
 * Wires the buttons of the settings panel to sound, sign-in, help, cloud saves, quitting and
 * clearing the account. The top bar calls Init once and shows the panel on a tap; each time it is
 * enabled, the label of the mute button is read afresh from the audio state. Sign, Help and
 * ClearAll also log the choice through the cloud buttons that LoginRole owns.
 */
#include "game/ui/setting.h"

#include "game/online/login_role.h"
#include "game/online/music.h"
#include "game/online/sdk_mng.h"
#include "game/side/strategy.h"
#include "game/ui/phrase_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {
namespace {

CloudButtons& Cloud() { return LoginRole::instance->cloudButtons; }

}  // namespace

REGISTER_COMPONENT(Setting);

void Setting::Init() {
  const Node panel = node();
  panel.WhenMade([this, panel] {
    panel.button("Mute").OnClick([this] {
      MusicPlayer::instance->Mute(true);
      // OnEnable does not run while the panel stays open, so the label is redrawn here.
      ShowMusicState();
    });
    panel.button("Sign").OnClick(Sign);
    panel.button("Help").OnClick(Help);
    panel.button("ReadToCloud").OnClick([] { Cloud().ReadToCloud(); });
    panel.button("SaveToCloud").OnClick([] { Cloud().SaveToCloud(); });
    panel.button("Exit").OnClick([] { SdkMng::Instance->BtnQuitClick(true); });
    panel.button("ClearAll").OnClick(ClearAll);
    panel.button("ChangeAccount").OnClick([] { MainScreen().CClose2(); });
  });
  panel.Hide();
}

void Setting::ShowMusicState() const { node().text("Mute").Set(CurrentAudio().muted() ? "音乐：关" : "音乐：开"); }

void Setting::Sign() {
  MainScreen().tran["SignPanel"].Show();
  Cloud().LogSelection("Sign");
  CheckAppVersion(*VivazEvud::instance, true);
}

void Setting::Help() {
  Cloud().LogSelection("Help");
  OpenGuide();
}

void Setting::ClearAll() {
  Cloud().LogSelection("ClearAll");
  AskForPhrase({.title = "清号重来", .phrase = "我要清号", .confirmLabel = "确认清号"}, [](const std::string& typed) {
    // Only the exact phrase resets the game. Empty input gets a short tip, and other text gets the
    // full warning.
    if (typed == "我要清号") return LoginRole::instance->ResetGame();
    ShowTip(
        typed.empty()
            ? kThinkAgainTip
            : "为防止错误操作\n需要填写“我要清号”这四个字\n清号之后所有数据都将删除，包括角色数据、充值数据、缓存数据，此操作不可逆转，务必想清楚再操作");
  });
}

}  // namespace biluo
