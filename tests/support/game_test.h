#pragma once

#include <gmock/gmock.h>

#include "drive/headless_game.h"
#include "game/core/current_player.h"
#include "game/core/records/record_json.h"

namespace biluo {

using testing::HasSubstr;
using testing::Not;

// A game that has not been launched. An error that the game reports fails the test.
class UnstartedGameTest : public testing::Test {
 protected:
  // A save then also fails where a rule changed a stack or a piece in place without telling the bag.
  UnstartedGameTest() { CheckEntriesSaidUnchanged(true); }
  void TearDown() override { game.Stop(); }

  static Player& player() { return CurrentPlayer(); }

  HeadlessGame game;
};

// A new character on the main screen, with nothing in the way.
class GameTest : public UnstartedGameTest {
 protected:
  void SetUp() override { game.NewGame(); }
};

}  // namespace biluo
