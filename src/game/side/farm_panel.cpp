// The farm tab of the cave, and two panels that wait for later work: the achievements and the tasks.
#include "engine/component.h"
#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/screen_requests.h"
#include "game/online/login_role.h"
#include "game/side/farm.h"

namespace biluo {
namespace {

constexpr int kSeeds = 10;

DateTime Now() { return LoginRole::instance->nowtime; }

}  // namespace

class Farm : public Component {
 private:
  void OnCreate() override {
    // Its first ten children; no crop is settled yet.
    for (int seed = 0; seed < kSeeds; ++seed) node()["SowPlant"].child(seed).button().OnClick([] {});
  }

  void OnEnable() override { OpenLand(); }

  void OpenLand() {
    if (CompleteWait(farm, Now())) {
      SaveGame();
      ShowTip(Cat("恭喜你开启了第", farm.LandCount, "块土地"));
    }
    const std::string& locked = node().image("Button (25)").picture();
    const std::vector<Node> plots = node()["Land"].children();
    for (int plot = 0; plot < SizeOf(plots); ++plot) {
      const Button button = plots[plot].button();
      button.RemoveAllListeners();
      button.SetActive(plot <= farm.LandCount);
      if (plot == farm.LandCount) {
        button.image("Image").SetPicture(locked);
        button.OnClick([this, button] { AskForNextLand(button); });
        SetNextLandState(button);
      } else if (plot < farm.LandCount) {
        const Plant crop = plot < SizeOf(farm.plantList) ? farm.plantList[plot] : Plant{};
        button.image("Image").SetPicture(crop.id != 0 ? Cat(crop.id) : locked);
        if (crop.id == 0) {
          button.text("Text").Set("点击播种");
          button.OnClick([this] { node()["SowPlant"].Show(); });
        } else {
          button.text("Text").Set(CropState(crop, Now()));
        }
      }
    }
  }

  void SetNextLandState(const Button& point) const { point.text("Text").Set(farm.getnextland ? "点击开启" : ""); }

  void AskForNextLand(const Button& point) {
    ShowConfirm(Cat("是否开启这块土地，需要等待 ", GetNextLand(farm.LandCount), " 小时"), [this, point] {
      StartWait(farm, Now());
      SetNextLandState(point);
      SaveGame();
    });
  }

  FarmState farm;  // for the run only
};

REGISTER_COMPONENT(Farm);

// Answers every request that it is still being built. Nothing carries it yet.
class Achievement : public Component {
 public:
  void Init() const { node().Hide(); }
  static void ShowAchievement(int /*id*/) { ShowTip("正在开发中"); }
};

REGISTER_COMPONENT(Achievement);

// A panel of tasks to come, with nothing of its own yet.
class Tasks : public Component {};

REGISTER_COMPONENT(Tasks);

}  // namespace biluo
