// The panel of the seven-day sign-in reward, set up each time it is shown.
#include "engine/containers.h"
#include "engine/strings.h"
#include "game/activities/activitys.h"
#include "game/activities/seven_day_sign_in.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"

namespace biluo {
namespace {

constexpr char kOffer[] = "连续签到七天可获得105神装一件\n发放兑换的材料至背包中";

}  // namespace

class Goddess : public Component {
 public:
  void Init() {
    const Button button = node().button("Button");
    // Hidden first, so that both early returns below leave the page without a button.
    button.Hide();
    const SignInStreak streak = ScanSignIns(CurrentBasePlayer());
    if (streak.signIns < kStreakDays) return node().text("Text").Set(Cat(kOffer, "\n当前签到第", streak.signIns, "天"));
    // With 5 days in a row the text asks for 7 - 5 = 2 more sign-ins.
    if (streak.days < kStreakDays) {
      return node().text("Text").Set(
          Cat("连续签到得神装\n再签到", kStreakDays - streak.days, "天可获得天玄星石 * 100 + 极冰石胆 * 20"));
    }
    button.Show();
    // A recorded key changes the text alone: the button still shows, and Claim answers a press on
    // it with a tip.
    const bool claimed = Has(CurrentBasePlayer().active, streak.key);
    button.SetInteractable(true);
    node().text("Text").Set(claimed ? kOffer : "经过坚持不懈的签到\n终于获得了无所不能的力量！！");
    // Init runs at each enabling and again after a claim. Without this the handlers would pile up,
    // and one press would run Claim several times.
    button.RemoveAllListeners();
    button.OnClick([this, key = streak.key] { Claim(key); });
  }

 protected:
  void OnEnable() override {
    if (HasCurrentPlayer()) Init();
  }

 private:
  void Claim(const std::string& key) {
    if (Has(CurrentBasePlayer().active, key)) {
      ShowRollTip("你已经领取过了");
    } else if (std::string refusal; !ClaimStreak(CurrentBasePlayer(), key, refusal)) {
      ShowTip(refusal);
    } else {
      ShowRollTip(Cat("连续七天签到获得", ColoredName("玄星石"), "*100"));
      ShowRollTip(Cat("连续七天签到获得", ColoredName("极冰石胆"), "*20"));
      SaveGame();
      Init();
    }
    // This has to come after Init, which can show the button again. After a refusal the button
    // stays away until the panel is next enabled.
    node().button("Button").Hide();
  }
};

REGISTER_COMPONENT(Goddess);

void Activitys::Copy_9() { Panel(9).Show(); }

}  // namespace biluo
