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

  // Without a group there is nobody to ask, and each button shows only when it has something to open or copy.
  void ShowPrompt() const {
    const std::string link = CurrentSettings().Get("groupLink", VivazEvud::instance->op.url);
    const std::string number = CurrentSettings().Get("groupNumber", VivazEvud::instance->op.ggroup);
    if (link.empty() && number.empty()) return;
    const Node prompt = node()["ShowTip222"];
    const Text content = prompt.text("Content");
    prompt["Sure"].SetActive(!link.empty());
    prompt["Sure (1)"].SetActive(!number.empty());
    prompt.Show();
    prompt.button("Sure").OnClick([content, link] {
      content.Set("如果点击后没有反应，可以先复制群号码再手动查找");
      VivazEvud::OpenURL(link);
    });
    prompt.button("Sure (1)").OnClick([content, number] {
      VivazEvud::Copy(number);
      content.Set("复制成功，在QQ查找此号码的群，然后私聊群主解决问题");
    });
  }
};
REGISTER_COMPONENT(ErrorAddGroup);

}  // namespace
}  // namespace biluo
