#pragma once

#include <string>

#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/online/login_role.h"
#include "support/game_test.h"

namespace biluo {

// Opens the activity window on a chosen day, as the player does from the role page.
class ActivityTest : public GameTest {
 protected:
  // The server's clock at that moment.
  void GoTo(DateTime moment) {
    game.SetClock(moment);
    LoginRole::instance->nowtime = moment;
  }
  // The server's clock on that day, and the player signed in on it.
  void SignInOn(DateTime day) {
    GoTo(day);
    player().log.signlist.push_back(day.Format("yyyy-MM-dd"));
  }

  void OpenTab() {
    game.Press("DownFunction/Role");
    game.Press("UpFunction/FunctionBar_Role/Button (7)");
    game.Wait(0.2);
  }
  // Opens the menu entry of that button number and dismisses the tip it may give.
  void Open(int button) {
    OpenTab();
    game.Press(Cat("Role/Activity/Main/NormalLevelItem", button));
    game.Dismiss();
  }
  void OpenOn(DateTime day, int button) {
    SignInOn(day);
    Open(button);
  }

  std::string TakeTip() {
    std::string tip = game.Tip();
    game.Dismiss();
    return tip;
  }
};

}  // namespace biluo
