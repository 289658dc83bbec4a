// The idle screen over a running fight: one colour that the player types, and the device's clock.
#include <ctime>

#include "engine/component.h"
#include "engine/sequence.h"
#include "engine/strings.h"
#include "game/partner/partner_settings.h"

namespace biluo {
namespace {

std::string DeviceClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Both parts are padded to two digits, so five past nine reads 09:05.
  return Cat(PadLeft(Cat(local.tm_hour), 2, '0'), ":", PadLeft(Cat(local.tm_min), 2, '0'));
}

class ScreenExtinction : public Component {
  void OnCreate() override {
    node().input("InputField").OnChange([this](const std::string& value) { OnValueChanged(value); });
  }
  // Started at each showing and not once in OnCreate, because the loop ends when the screen is
  // hidden.
  void OnEnable() override { Start(UpdateTime()); }

  Sequence UpdateTime() {
    // Tested again after each wait of a second, so a hidden screen stops its own clock.
    while (node().active()) {
      node().text("Button/Text").Set(DeviceClock());
      co_await Seconds(1);
    }
  }

  void OnValueChanged(const std::string& value) {
    const std::optional<Color> color = IdleScreenColor(value);
    // Text that gives no colour, such as a half-typed one, leaves the present tint.
    if (!color) return;
    node().SetTint(*color);
    for (const char* part : {"InputField", "Button"}) node()[part].SetTint(*color);
    node().text("InputField/Text").SetColor(*color);
  }
};

}  // namespace

REGISTER_COMPONENT(ScreenExtinction);

}  // namespace biluo
