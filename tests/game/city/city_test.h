#pragma once

#include "engine/strings.h"
#include "game/city/out_city.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/online/login_role.h"
#include "game/ui/ui_manager.h"
#include "support/game_test.h"

namespace biluo {

// A late-game character on the main screen, with an empty bag, who has signed in long enough for the city.
class CityTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 420;
    player().ce = 3e9f;
    player().sky = 1200;
    player().log.signlist.clear();
    for (int day = 1; day <= 20; ++day) player().log.signlist.push_back(Cat("2026-03-", day < 10 ? "0" : "", day));
    LoginRole::instance->lo = 60;
    Bag().itemList.clear();
    game.Dismiss();
  }

  // The tower's door lets only guild members in; these tests stand inside already.
  void EnterCity() { OutCity::instance->EnterOutCity(); }
  void OpenDoor(const std::string& door) {
    EnterCity();
    game.Press("Fight/OutCity/" + door);
  }
};

}  // namespace biluo
