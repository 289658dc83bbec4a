#include "engine/services.h"
#include "game/online/login_role.h"
#include "game/online/music.h"
#include "game/online/sdk_mng.h"
#include "game/ui/vivaz_evud.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

}  // namespace

// Sets a scene up. It stands on the node of the scene's message service, and the first one starts the login.
class SelectServer : public Component {
  void OnCreate() override {
    VivazEvud& messages = node().component<VivazEvud>();
    VivazEvud::instance = &messages;
    if (GameConfig::isIos() && node().name() == "Canvas") {
      node()["logoNew"].Show();
      node()["logoOri"].Hide();
    }
    if (!SdkMng::Instance) {
      EncryptionCode::Configure(CurrentSettings());
      const Node sdk = CreatePersistentNode("sdk");
      sdk.AddComponent<SdkMng>().Init();
      sdk.AddComponent<MusicPlayer>();
      sdk.AddComponent<LoginRole>();
      // Only here: a later scene keeps the size that the player has given the window.
      if (GameConfig::isDesktopPlayer()) CurrentDevice().SetWindowSize(kWindowWidth, kWindowHeight);
    }
    messages.op = OtherPlat::FromTable(LoadText(GameConfig::isIos() ? "T14" : "T2"));
    messages.OtherPlog2();
    messages.Init();
  }
};
REGISTER_COMPONENT(SelectServer);

}  // namespace biluo
