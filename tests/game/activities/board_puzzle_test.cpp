// The board puzzle: its moves, its three rewards a game day and its one-key finish.
#include "game/activities/board_puzzle.h"
#include "activity_test.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/activities/board_puzzle_panel.h"
#include "game/online/login_role.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

TEST(FlipBoard, AMoveTurnsTheBlackRunsBesideThePieceWhite) {
  FlipBoard board;
  for (auto& row : board.white) row.fill(true);
  // The piece at 7,7 has a black run of two to its right and another of two at rows 5 and 6. One
  // move turns both runs and the piece itself, and counts as one step.
  board.white[7][7] = board.white[7][8] = board.white[7][9] = board.white[5][7] = board.white[6][7] = false;
  board.white[7][11] = false;  // beyond a white piece: untouched
  board.Move(7, 7);
  EXPECT_EQ(board.alreadyStep, 1);
  EXPECT_TRUE(board.white[7][9] && board.white[5][7]);
  EXPECT_FALSE(board.white[7][11]);

  // The last black piece has no black neighbour, so the move turns that piece alone and the board
  // is solved.
  board.Move(7, 11);
  EXPECT_TRUE(board.Solved());
}

class BoardPuzzle : public ActivityTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 60;
    player().log.maxItemBagCount = 200;
  }

  using ActivityTest::OpenOn;
  // Fixes the activity number to 14. The using-declaration above keeps the base's two-argument
  // form visible, which this overload would otherwise hide.
  void OpenOn(DateTime day) { OpenOn(day, 14); }
  static FiveChess& Game() { return *FiveChess::instance; }
  void Press(const std::string& path) { game.Press("Role/Activity/Node/Panle_14/" + path); }
  // A board with one black piece at the centre.
  void AlmostSolved() {
    // Overwrites whatever board was dealt, so that one press at 7_7 wins without depending on
    // chance.
    for (auto& row : Game().board.white) row.fill(true);
    Game().board.white[7][7] = false;
  }
};

TEST_F(BoardPuzzle, ThreeRewardsAGameDayAndTheLastOneStaysOnTheBoard) {
  // A code is the weekday times ten plus the number of the reward that day: 53 is Friday's third,
  // 11 Monday's first and 31 Wednesday's first.
  player().chesslog = {51, 52, 53};  // last Friday's
  OpenOn({2026, 5, 11});             // a Monday
  EXPECT_TRUE(game.Find("Role/Activity/Node/Panle_14").shown());
  EXPECT_EQ(game.TextAt("Role/Activity/Node/Panle_14/StepText"), "步数：0/30");

  AlmostSolved();
  Press("Chess/7_7");
  EXPECT_THAT(TakeTip(), HasSubstr("今日还可获得2次奖励"));
  EXPECT_EQ(player().chesslog, std::vector<int>{11}) << "the first reward of the day drops the codes before";
  EXPECT_EQ(game.Count("鱼香肉丝"), 2);
  EXPECT_EQ(game.Count("青椒肉丝"), 3);
  EXPECT_FALSE(Game().board.Solved()) << "a new board is dealt";

  Press("End");
  EXPECT_THAT(game.Tip(), HasSubstr("现在退出只能获得参与奖励"));
  game.Press("@tip/Return");
  EXPECT_THAT(TakeTip(), testing::StartsWith("获得\n"));
  // The win gave two and leaving early gives two more, without using up one of the day's three
  // rewards by its own: the log still has room for 12 and 13 afterwards.
  EXPECT_EQ(game.Count("鱼香肉丝"), 4) << "the participation reward alone";

  // Exactly the price of the finish, so the balance must end at zero.
  player().YB = 250'000;
  Press("OneKey");
  game.Press("@tip/Return");
  EXPECT_THAT(TakeTip(), HasSubstr("今日奖励次数已经用完，再次参与活动将无法获得奖励"));
  EXPECT_EQ(player().YB, 0);
  EXPECT_EQ(game.Count("副本重置卡"), 2);
  EXPECT_EQ(game.Count("BOSS刷新卡"), 2);
  EXPECT_EQ(player().chesslog, (std::vector<int>{11, 12, 13}));
  EXPECT_TRUE(Game().board.Solved()) << "the day's last reward deals no new board";

  Press("Reset");
  EXPECT_THAT(TakeTip(), testing::StartsWith("今日奖励次数已经用完"));

  OpenOn({2026, 5, 18});  // the next Monday, with the log of the last
  EXPECT_TRUE(Game().board.Solved()) << "no reward is left, so no board starts";
  // The stored codes are Monday's, so Wednesday's first reward replaces them with 3 * 10 + 1 = 31.
  OpenOn({2026, 5, 20});  // Wednesday
  AlmostSolved();
  Press("Chess/7_7");
  EXPECT_EQ(player().chesslog, std::vector<int>{31});
}

TEST_F(BoardPuzzle, StepsRunOutAndCanBeBoughtUpTo62) {
  OpenOn({2026, 5, 13});
  // With the whole board black, one press in a corner cannot solve it, so no reward and no new
  // board disturb the step counts.
  for (auto& row : Game().board.white) row.fill(false);
  Game().board.alreadyStep = 30;
  Press("Chess/0_0");
  EXPECT_EQ(Game().board.alreadyStep, 30) << "次数不足";

  player().YB = 40 * 10'000;
  // A step costs 10,000. The limit rises from 30 to 62 in 32 purchases, and the 33rd press is
  // refused without charge: 400,000 - 320,000 leaves 80,000.
  for (int bought = 0; bought < 33; ++bought) Press("AddSetp");
  EXPECT_EQ(Game().board.maxStep, 62);
  EXPECT_EQ(player().YB, 8 * 10'000.f);
  Press("Chess/0_0");
  EXPECT_EQ(Game().board.alreadyStep, 31);
  EXPECT_EQ(game.TextAt("Role/Activity/Node/Panle_14/StepText"), "步数：31/62");
}

TEST_F(BoardPuzzle, TheOneKeyFinishChecksTheDayBeforeItTakesAnything) {
  OpenOn({2026, 5, 15});  // a Friday
  // The day moves on to Saturday while the panel stays open, so the finish must test the date when
  // it is confirmed and not rely on the panel having opened.
  LoginRole::instance->nowtime = DateTime{2026, 5, 16};
  player().YB = 250'000;
  Press("OneKey");
  game.Press("@tip/Return");
  EXPECT_THAT(TakeTip(), testing::StartsWith("不在活动时间内"));
  EXPECT_EQ(player().YB, 250'000);
  EXPECT_TRUE(player().chesslog.empty());
}

TEST_F(BoardPuzzle, TheOneKeyFinishSavesOnlyWithItsRewardAndThenTakesThePrice) {
  OpenOn({2026, 5, 15});  // a Friday
  player().YB = 250'000;
  Press("OneKey");
  // Recording begins after the question is on screen, so the steps are those of the confirmed
  // finish: the reward tip, its single save and the closing roll tip.
  StepRecorder steps(game);
  game.Press("@tip/Return");
  EXPECT_THAT(steps.Since(0), testing::ElementsAre(Tip(testing::StartsWith("获得")), Save(), RollTip("棋局已经完成")));
  EXPECT_EQ(player().YB, 0);
}

}  // namespace
}  // namespace biluo
