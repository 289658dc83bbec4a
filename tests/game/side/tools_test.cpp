/*
 * Covers the tools of the Fix panel: turning speed scrolls into coins, recycling cards for a typed
 * number, and repairing damaged records. The fixture starts from an empty bag and leaves the panel
 * open, so a test can press a tool at once. Results are read from the bag, the player's log, the
 * tip and the battle log. Tests that press a tool several times rely on the coins and cards left
 * by the press before.
 */
#include "game/side/tools.h"
#include "engine/strings.h"
#include "game/core/item_factory.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "support/game_test.h"

namespace biluo {
namespace {

class Tools : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 120;  // the cave is open
    Bag().itemList.clear();
    game.Press("DownFunction/Other");
    game.Dismiss();
    game.Press("UpFunction/FunctionBar_Other/Fix");
  }

  // A stack of a speed scroll, of that worth each.
  static ItemPtr Scroll(float worth, float count) {
    // A real scroll is added first and then looked up in the bag by its name. Worth, count and
    // lock are set on the stack found there, so the tool sees the changes; setting them through
    // the returned pointer works for the same reason.
    const ItemPtr scroll = NewItem("卷轴·一级速度");
    Bag().AddItem(scroll, true, 1);
    const ItemPtr stack = Bag().FindItem(scroll->nickName);
    stack->yBprice = worth;
    stack->count = count;
    return stack;
  }

  // The tip that comes with the card has to be dismissed before the number is typed. The bag need
  // not hold such a card.
  void Recycle(const std::string& card, const std::string& typed) {
    game.Press("Other/Fix/" + card);
    game.Dismiss();
    game.Type("TopPanel/OpenWindowInput/InputField", typed);
    game.Press("TopPanel/OpenWindowInput/Sure");
  }
};

TEST_F(Tools, SpeedScrollsBecomeCoinsFromLevel210UnlessLocked) {
  // Stops here if the item is unknown, because Scroll uses the new item without looking.
  ASSERT_TRUE(NewItem("卷轴·一级速度"));
  Scroll(10000, 25);
  player().level = 209;
  game.Press("Other/Fix/SpeedClear");
  EXPECT_THAT(game.BattleLog(), HasSubstr("210级可以回收多余的速度卷轴"));
  EXPECT_EQ(Bag().Count("1000元宝"), 0);

  player().level = 210;
  game.Press("Other/Fix/SpeedClear");
  // 25 scrolls of 10000 are worth 250000, and 225 coins of 1000 are nine tenths of that.
  EXPECT_EQ(Bag().Count("1000元宝"), 225);
  EXPECT_EQ(Bag().Count("卷轴·一级速度"), 0);

  // A locked stack is passed over whole, with its three scrolls still there after the press.
  Scroll(500, 3)->lockItem = true;
  game.Press("Other/Fix/SpeedClear");
  EXPECT_EQ(Bag().Count("卷轴·一级速度"), 3);
  Bag().FindItem("卷轴·一级速度")->lockItem = false;
  game.Press("Other/Fix/SpeedClear");
  // Three scrolls of 500 are worth 1500, nine tenths of which is 1350. That makes one whole coin,
  // so 225 becomes 226 and the rest is dropped.
  EXPECT_EQ(Bag().Count("1000元宝"), 226);

  // Worth more coins than a stack holds: it stays.
  Scroll(3e9f, 1000);
  game.Press("Other/Fix/SpeedClear");
  EXPECT_EQ(Bag().Count("卷轴·一级速度"), 1000);
  EXPECT_EQ(Bag().Count("1000元宝"), 226);
  // Removes the coins as well as the big stack, so the next count starts from 0.
  Bag().itemList.clear();

  // Less than one whole scroll gives up nothing, so it brings nothing, however often it is pressed.
  Scroll(500, 0.5f);
  game.Press("Other/Fix/SpeedClear");
  game.Press("Other/Fix/SpeedClear");
  EXPECT_EQ(Bag().Count("1000元宝"), 0);
}

TEST_F(Tools, CardsAreRecycledFromVip4ForTheTypedWholeNumber) {
  player().vip = 3;
  // Below vip 4 the press explains the rule and the price, and the input window stays closed.
  game.Press("Other/Fix/RecoveryCOPY");
  EXPECT_EQ(game.Tip(), "vip4以上开放回收副本重置卡\n每张刷新卡300000元宝");
  EXPECT_FALSE(game.Find("TopPanel/OpenWindowInput").shown());
  game.Dismiss();

  player().vip = 4;
  Recycle("RecoveryBOSS", "2");
  EXPECT_THAT(game.Tip(), HasSubstr("BOSS刷新卡</color>按照单价10w元宝进行回收"));
  game.Dismiss();

  game.Give("BOSS刷新卡", 3);
  // Words, zero, negative numbers and fractions are refused alike. The input window stays open
  // after a refusal, so the next text is typed without choosing the card again.
  for (const char* typed : {"abc", "0", "-2", "1.5"}) {
    game.Type("TopPanel/OpenWindowInput/InputField", typed);
    game.Press("TopPanel/OpenWindowInput/Sure");
    EXPECT_THAT(game.BattleLog(), HasSubstr("请输入大于0的整数")) << typed;
  }
  game.Type("TopPanel/OpenWindowInput/InputField", "4");
  game.Press("TopPanel/OpenWindowInput/Sure");
  EXPECT_EQ(game.Tip(), "数量不足");
  game.Dismiss();
  game.Type("TopPanel/OpenWindowInput/InputField", "3");
  game.Press("TopPanel/OpenWindowInput/Sure");
  EXPECT_EQ(Bag().Count("BOSS刷新卡"), 0);
  // Three cards at 100000 make 300000, paid as 30 pieces of 10000. A successful trade also closes
  // the window.
  EXPECT_EQ(Bag().Count("10000元宝"), 30);
  EXPECT_FALSE(game.Find("TopPanel/OpenWindowInput").shown());
}

TEST_F(Tools, TheRepairsClearJobsBrokenStacksAndRepeatedDatesAndRecentreTheButton) {
  player().logcollection.emplace_back().id = "月牙湖";
  game.Press("Other/Fix/Collection");
  EXPECT_TRUE(player().logcollection.empty());

  game.Give("面包", 2);
  game.Give("牛排", 1);
  // Half a piece is a broken stack: the repair removes it and leaves the whole one beside it.
  Bag().FindItem("面包")->count = 0.5f;
  player().log.signlist = {"2026-01-01 10:00", "2026-01-02", "2026-01-03", "2026-01-02"};
  game.Press("Other/Fix/ClearBag");
  EXPECT_FALSE(Bag().FindItem("面包"));
  EXPECT_EQ(Bag().Count("牛排"), 1);
  // The first of two equal dates is kept in its place and the later one goes; an entry with a time
  // of day keeps it.
  EXPECT_THAT(player().log.signlist, testing::ElementsAre("2026-01-01 10:00", "2026-01-02", "2026-01-03"));

  game.Press("Other/Fix/DragUI");
  EXPECT_EQ(game.Tip(), "悬浮图标已经恢复");
  EXPECT_EQ(player().log.draguiposition.x, 0);
  EXPECT_EQ(player().log.draguiposition.y, 0);
}

TEST_F(Tools, TheDeveloperToolsStayHiddenInAPlayersGame) {
  for (const char* tool : {"CountGemPriceInBag", "RemoveBagGem", "OpenCheck"}) {
    EXPECT_FALSE(game.Find(Cat("Other/Fix/", tool)).shown()) << tool;
  }
  // A tool open to players is visible, which shows that the panel itself is open and that the
  // others are hidden one by one.
  EXPECT_TRUE(game.Find("Other/Fix/RecoveryBOSS").shown());
}

}  // namespace
}  // namespace biluo
