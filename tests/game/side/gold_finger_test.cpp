/*
 * Drives the GoldFinger panel through a headless game: the keys that open it, its numbered
 * buttons, its typed fields, and its tools for the partner. The fixture picks the kind of game
 * before starting it and empties the bag, so later item counts come from the test alone. Keys and
 * buttons act on the shared player, bag, time scale and partner window, and the expectations read
 * those back. Steps run in order within one game, so balances and counts left by one step are the
 * starting point of the next.
 */
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/core/records/player_copy.h"
#include "game/items/knapsack.h"
#include "game/partner/partner_window.h"
#include "support/game_test.h"

namespace biluo {
namespace {

constexpr char kButtons[] = "GoldFinger/GameObject/Button";

class GoldFingerTest : public UnstartedGameTest {
 protected:
  // The developer option is set before NewGame, since a test wants the panel either present or
  // absent from the start of that game.
  void Start(bool developer) {
    game.options().developer = developer;
    game.NewGame();
    Bag().itemList.clear();
  }

  void Key(char key) {
    game.PressKey(key);
    game.Wait(0.05);
  }
};

TEST_F(GoldFingerTest, APlayersGameNeverShowsItAndReadsNoKey) {
  Start(false);
  game.Give("力量宝石[神]", 2);
  for (const char key : {'G', 'F', ' '}) Key(key);
  EXPECT_FALSE(game.Find("GoldFinger").shown());
  EXPECT_EQ(Bag().Count("力量宝石[神]"), 2);
  EXPECT_EQ(TimeScale(), 1);
}

TEST_F(GoldFingerTest, ADevelopersGameOpensItWithItsKeys) {
  Start(true);
  game.Give("面包", 1500);
  Key('G');
  ASSERT_TRUE(game.Find("GoldFinger").shown());
  // Button 0 carries the count and name of the bag's stack; pressing it cuts 1500 down to 1
  // instead of removing the stack.
  EXPECT_EQ(game.TextAt(Cat(kButtons, "0/Text")), "1500面包");
  game.Press(Cat(kButtons, "0"));
  EXPECT_EQ(Bag().Count("面包"), 1);
  EXPECT_FALSE(game.Find(Cat(kButtons, "5")).shown());

  game.Give("力量宝石[神]", 2);
  Key('F');
  EXPECT_EQ(Bag().Count("力量宝石[神]"), 1);
  game.Dismiss();  // the bag holds none of the other two

  // 75000 pieces of 10000 make 750000000, which leaves 250000000 of the 1e9. The second press,
  // with 3.4e8, converts nothing, so the count stays at 75000.
  player().YB = 1e9f;
  game.Press(Cat(kButtons, "17"));
  EXPECT_EQ(player().YB, 250000000);
  EXPECT_EQ(Bag().Count("10000元宝"), 75000);
  player().YB = 3.4e8f;
  game.Press(Cat(kButtons, "17"));
  EXPECT_EQ(Bag().Count("10000元宝"), 75000);

  // The typed text ends in a carriage return and a line feed, as pasted text may, and must still
  // be understood.
  game.Type("GoldFinger/InputField", "6001622\r\n");
  game.Press(Cat(kButtons, "15"));
  EXPECT_EQ(Bag().Count("心法直升卷"), 1);

  // The same key stops time and later starts it again.
  Key(' ');
  EXPECT_EQ(TimeScale(), 0);
  game.Type("GoldFinger/Image2/TestInput (6)/InputField", "77");
  // A field that holds no number leaves its value alone: attack keeps the value read just before
  // the press, while the level becomes 77.
  game.Type("GoldFinger/Image2/TestInput (1)/InputField", "abc");
  const float attack = player().attack;
  game.Press("GoldFinger/Image2/Button");
  EXPECT_EQ(player().level, 77);
  EXPECT_EQ(player().attack, attack);
  EXPECT_FALSE(game.Find("GoldFinger").shown());
  Key(' ');
  EXPECT_EQ(TimeScale(), 1);
}

}  // namespace
}  // namespace biluo

namespace biluo {
namespace {

TEST_F(GoldFingerTest, ItsPartnerToolsFeedThePartner) {
  Start(true);
  player().level = 70;
  game.Press("DownFunction/Partner");
  game.Dismiss();
  PartnerWindow::partner().level = 57;
  const size_t before = PartnerWindow::instance->bag().equipmentlist.size();
  PartnerWindow::instance->MoveAside();
  Key('G');
  ASSERT_TRUE(game.Find("GoldFinger").shown());
  // This button comes before button 6 because that one changes the partner's level. With the
  // partner at 57 and the player at 70, the new piece has level 50.
  game.Press(Cat(kButtons, "7"));
  const auto& pieces = PartnerWindow::instance->bag().equipmentlist;
  ASSERT_EQ(pieces.size(), before + 1);
  EXPECT_EQ(pieces.back().level, 50);
  // The partner goes from 57 to 77, past the player's own level of 70.
  game.Press(Cat(kButtons, "6"));
  EXPECT_EQ(PartnerWindow::partner().level, 77);
}

}  // namespace
}  // namespace biluo
