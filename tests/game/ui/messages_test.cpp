#include "engine/services.h"
#include "engine/strings.h"
#include "game/ui/vivaz_evud.h"
#include "support/game_test.h"

namespace biluo {
namespace {

using Messages = GameTest;

int ShownRollTips() { return ToInt(std::ranges::count_if(Canvas()["TipPool"].children(), &Node::shown)); }

TEST_F(Messages, AConfirmationRunsOnlyOnItsButtonAndBindsNothingWhileMuted) {
  int confirmed = 0;
  ShowConfirm("确定吗", [&] { ++confirmed; });
  game.Press("@tip");
  ShowConfirm("确定吗", [&] { confirmed += 10; });
  VivazEvud::instance->noshowtip = true;
  ShowConfirm("无声", [&] { confirmed += 100; }).SetReturnLabel("换");
  game.Press("@tip/Return");
  EXPECT_EQ(confirmed, 10);
  EXPECT_EQ(game.Tip(), "");
}

TEST_F(Messages, BackendErrorsAreRewordedAndCodesPadded) {
  ShowTip("bad token here");
  game.Press("@tip/Button");
  EXPECT_THAT(CurrentDevice().Clipboard(), HasSubstr("出现这种情况有2种原因"));
  QuestionLog(25, "数量不足");
  EXPECT_EQ(game.Tip(), "<color=red>数量不足\n错误代码:025</color>");
}

TEST_F(Messages, RollTipsStayToBeReadAndLeaveInTurnAndAFloodLeavesFewNodes) {
  game.Wait(8);
  ShowRollTip("<color=red>" + Repeat("长", 20) + "</color>");  // 1.5 seconds and 0.15 for each character
  ShowRollTip("一行");
  std::vector<int> departures;
  for (int frame = 1, shown = 2; frame <= 400; ++frame) {
    game.Wait(1.0 / kFramesPerSecond);
    if (std::exchange(shown, ShownRollTips()) != ShownRollTips()) departures.push_back(frame);
  }
  EXPECT_THAT(departures, testing::ElementsAre(270, 271));

  const size_t before = Canvas().children().size();
  for (int count = 0; count < 2000; ++count) ShowTipALL("一行");
  EXPECT_LE(Canvas().children().size(), before + 20);
  EXPECT_EQ(Canvas()["TipPool"].children().size(), 5);
  VivazEvud::instance->ClearLog();
  EXPECT_EQ(game.BattleLog(), "清理完毕\n");
}

TEST_F(Messages, OnlyWebAddressesAreOpened) {
  EXPECT_TRUE(OpenWebAddress("https://example.org/"));
  for (const char* address : {"file:///etc/passwd", "; rm x", ""}) EXPECT_FALSE(OpenWebAddress(address));
}

}  // namespace
}  // namespace biluo
