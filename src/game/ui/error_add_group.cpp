// The error screen's prompt, which sends the player to the players' group for help.
#include "game/ui/vivaz_evud.h"

namespace biluo {
namespace {

// The settings "groupLink" and "groupNumber" hold over those of the channel.
class ErrorAddGroup : public Component {
  static constexpr float kDelaySeconds = 5;

  void OnStart() override {
    After(kDelaySeconds, [this] { ShowPrompt(); });
  }

  void ShowPrompt() const {
    const Node prompt = node()["ShowTip222"];
    const Text content = prompt.text("Content");
    prompt.Show();
    prompt.button("Sure").OnClick([content] {
      content.Set("如果点击后没有反应，可以先复制群号码再手动查找");
      VivazEvud::OpenURL(CurrentSettings().Get("groupLink", VivazEvud::instance->op.url));
    });
    prompt.button("Sure (1)").OnClick([content] {
      VivazEvud::Copy(CurrentSettings().Get("groupNumber", VivazEvud::instance->op.ggroup));
      content.Set("复制成功，在QQ查找此号码的群，然后私聊群主解决问题");
    });
  }
};
REGISTER_COMPONENT(ErrorAddGroup);

}  // namespace
}  // namespace biluo
