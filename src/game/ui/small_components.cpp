// Components that a screen file can name and that no code calls.
#include <cmath>
#include <numbers>

#include "engine/component.h"
#include "engine/services.h"

namespace biluo {
namespace {

// Turns its node steadily about the vertical axis. The screen is flat, so the turn shows as a change of size.
class Rotate : public Component {
  static constexpr float kDegreesPerSecond = 100;

  void OnUpdate() override {
    angle = std::fmod(angle + kDegreesPerSecond * DeltaTime(), 360.f);
    node().SetScale(std::abs(std::cos(angle * std::numbers::pi_v<float> / 180)));
  }

  float angle = 0;  // degrees
};

// Lets its node outlive the scene.
class DontDes : public Component {
  void OnCreate() override { KeepAcrossScenes(node()); }
};

// Markers without behaviour.
class StartUpDown : public Component {};
class ChangeIcon : public Component {};
class EmnuGroup : public Component {};
class Hof : public Component {};

REGISTER_COMPONENT(Rotate);
REGISTER_COMPONENT(DontDes);
REGISTER_COMPONENT(StartUpDown);
REGISTER_COMPONENT(ChangeIcon);
REGISTER_COMPONENT(EmnuGroup);
REGISTER_COMPONENT(Hof);

}  // namespace
}  // namespace biluo
