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

// The frames after which each of the roll tips sent together leaves the screen.
std::vector<int> Departures(HeadlessGame& game, int sent) {
  for (int line = 0; line < sent; ++line) ShowRollTip(Cat("一行", line));
  std::vector<int> departures;
  for (int frame = 1, shown = ShownRollTips(); frame <= 200; ++frame) {
    game.Wait(1.0 / kFramesPerSecond);
    for (int left = shown - ShownRollTips(); left > 0; --left) departures.push_back(frame);
    shown = ShownRollTips();
  }
  return departures;
}

// A tip that comes to a short queue stays 53 frames; with three or more queued the oldest leaves every 8 frames,
// and at two or fewer the next waits 23. Past five on screen, a line reaches only the log.
TEST_F(Messages, RollTipsLeaveInTurnPacedByTheQueueAndAFloodLeavesFewNodes) {
  game.Wait(8);
  const std::pair<int, std::vector<int>> cases[] = {{1, {53}}, {4, {53, 61, 69, 92}}, {6, {53, 61, 69, 77, 100}}};
  for (const auto& [sent, departures] : cases) EXPECT_EQ(Departures(game, sent), departures) << sent;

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
