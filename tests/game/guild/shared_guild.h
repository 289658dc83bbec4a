// Steps that the games sharing one guild take alike.
#pragma once

#include <gmock/gmock.h>

#include <string>

#include "engine/strings.h"
#include "game/core/screen_requests.h"
#include "support/game_test.h"

namespace biluo {

inline constexpr char kList[] = "Role/Gang/Content/GangList/";

// A press, and a second for the guild's request to be answered.
inline void Press(HeadlessGame& game, const std::string& path) {
  game.Press(path);
  game.Wait(1);
}

// Saves the character set up so far, enters the game with it and joins the guild of its area group.
inline void EnterAndJoin(HeadlessGame& game) {
  SaveGame();
  game.Start();
  game.Dismiss();
  Press(game, "DownFunction/Role");
  Press(game, "UpFunction/FunctionBar_Role/Button (5)");
  if (!Contains(game.Tip(), "恭喜你加入本帮")) Press(game, Cat(kList, "Join"));
  EXPECT_THAT(game.Tip(), ::testing::HasSubstr("恭喜你加入本帮"));
  game.Dismiss();
}

}  // namespace biluo
