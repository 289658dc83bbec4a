/*
 * Opens the guide from the settings and checks which text and picture its buttons bring up. The
 * section texts are replaced before the game starts with numbers that equal their own positions,
 * so the text on the screen tells which section was chosen.
 */
#include "engine/strings.h"
#include "support/game_test.h"

namespace biluo {
namespace {

using Guide = UnstartedGameTest;

TEST_F(Guide, OpensOnItsDailySectionTurnsPicturesAndShowsAMissingSectionAsEmpty) {
  std::string text = "0";
  // Gives "0^1^2^...^44", which is 45 sections split by a caret; the guide opens on the one at
  // position 44.
  for (int section = 1; section <= 44; ++section) text += Cat("^", section);
  game.options().texts["Strategy"] = text;
  game.NewGame();
  const std::string window = "DragPanel2/Introduction/";
  const auto press = [&](int button) { game.Press(Cat(window, "Scroll View/GameObject/Button (", button, ")")); };
  const auto content = [&] { return game.TextAt(window + "Scroll View/Viewport/Content/Text"); };

  game.Press("Top/SettingPanel");
  game.Press("TopPanel/SettingPanel/Help");
  game.Wait(0.3);
  EXPECT_EQ(content(), "44");

  press(42);
  const Image picture = game.Find(window + "Int/Image").image();
  EXPECT_FALSE(picture.shown());
  // Button 48 shows picture 1 and button 54 picture 7. Left at 1 and Right at 7 stay where they
  // are, so the pictures do not go round.
  for (const auto& [button, shown] :
       {std::pair{"Button (48)", 1}, {"Image/Left", 1}, {"Image/Right", 2}, {"Button (54)", 7}, {"Image/Right", 7}}) {
    game.Press(window + "Int/" + button);
    EXPECT_EQ(picture.picture(), Cat("Introduction/", shown));
  }
  // The last section is 44, so button 47 finds no text and also hides the picture left open
  // before.
  press(47);
  EXPECT_EQ(content(), "");
  EXPECT_FALSE(picture.shown());
}

}  // namespace
}  // namespace biluo
