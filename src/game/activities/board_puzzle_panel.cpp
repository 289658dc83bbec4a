/*
 * Runs the puzzle on screen: deals the board, turns clicks into moves, and pays out when the board
 * is solved or given up. Each press goes through `Press` to the board, is repainted, and ends in
 * `IsWin`, which calls `GetReward` on a solved board. `GetReward` is the single place where
 * rewards are recorded and given, and it deals the next board through `Init`. Steps and instant
 * completion are bought with yuanbao.
 */
#include "game/activities/board_puzzle_panel.h"

#include "engine/services.h"
#include "engine/strings.h"
#include "game/activities/activitys.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"
#include "game/online/login_role.h"

namespace biluo {
namespace {

constexpr char kUsedUp[] =
    "今日奖励次数已经用完，无法获得奖励\n活动需要每期都参加，否则不会重置直到下一次或者下下一次才会重置";
constexpr char kOutOfTime[] = "不在活动时间内，无法参与此活动\n如24点前没有退出游戏可尝试重进游戏";
constexpr int kYuanbaoReason = 300;
// Pieces are 40 apart, the middle one at the centre of the board, which fits the narrowest canvas.
constexpr float kPieceSpacing = 40, kFirstPiece = -280;

Weekday Today() { return LoginRole::instance->nowtime.DayOfWeek(); }

}  // namespace

REGISTER_COMPONENT(FiveChess);

int FiveChess::GetSurplusCount() const { return RewardsLeft(CurrentPlayer(), Today()); }

void FiveChess::Init() {
  if (GetSurplusCount() < 1) return void(ShowTip(kUsedUp));
  if (!Activitys::FiveChessPass()) return void(ShowTip(kOutOfTime));
  board.Deal(shiftNUM);
  // The pieces are created once and later only repainted. Drawing again would double them and the
  // button listeners that `Draw` registers.
  if (node()["Chess"].children().empty()) {
    Draw();
  } else {
    ShowPieces();
  }
  UpdateUI();
}

void FiveChess::Draw() {
  RegisterButton();
  const Node pieces = node()["Chess"];
  for (int row = 0; row < kBoardSide; ++row) {
    for (int column = 0; column < kBoardSide; ++column) {
      const Node piece = Instantiate(board.white[row][column] ? "Prefab/ChessWhite" : "Prefab/ChessBlack", pieces);
      // `ShowPieces` finds the piece by this name, so both must build it the same way.
      piece.SetName(Cat(row, "_", column));
      piece.SetPosition({kFirstPiece + kPieceSpacing * static_cast<float>(column),
                         kFirstPiece + kPieceSpacing * static_cast<float>(row)});
      piece.button().OnClick([this, row, column] { Press(row, column); });
    }
  }
}

void FiveChess::ShowPieces() {
  for (int row = 0; row < kBoardSide; ++row) {
    for (int column = 0; column < kBoardSide; ++column) {
      node()
          .image(Cat("Chess/", row, "_", column, "/Image"))
          .SetPicture(board.white[row][column] ? "ActiveJpg/white" : "ActiveJpg/black");
    }
  }
}

void FiveChess::Press(int row, int column) {
  if (board.white[row][column]) return ShowRollTip("请选择黑色棋子");
  if (board.alreadyStep >= board.maxStep) return ShowRollTip("次数不足");
  board.Move(row, column);
  ShowPieces();
  IsWin(0);
}

// State 0 comes from a press, 1 from the button that ends the game. An unfinished board can still
// be cashed in for the participation reward, which uses up one of the day's rewards like a solved
// one.
void FiveChess::IsWin(int state) {
  if (!board.Solved()) {
    if (state == 1) {
      ShowConfirm("棋局还没有完成，现在退出只能获得参与奖励：\n鱼香肉丝*2", [this] { GetReward(false); });
    }
    return UpdateUI();
  }
  if (state == 1) return void(ShowTip("不存在的情况，无法获得奖励1"));
  GetReward(true);
  UpdateUI();
}

bool FiveChess::GetReward(bool perfect) {
  // Read before `RecordReward` changes it, as `RewardOfBoard` expects.
  const int left = GetSurplusCount();
  if (left < 1) return RefuseWithTip(kUsedUp);
  if (!Activitys::FiveChessPass()) return RefuseWithTip(kOutOfTime);
  const BoardReward reward = RewardOfBoard(perfect, left);
  Trade trade;
  for (const auto& [name, count] : reward.items) trade.get.emplace_back(name, count);
  // Everything that can refuse comes before `Apply`. The bag is asked before the code is recorded,
  // so a full bag does not cost the player a reward.
  if (const auto refusal = Bag().Check(trade)) return RefuseWithTip(refusal->text);
  if (!RecordReward(CurrentPlayer(), Today())) return RefuseWithTip(kOutOfTime);
  Bag().Apply(trade);
  // After the day's last reward this deals no new board but shows the used-up message, and the
  // reward's own text follows it.
  Init();
  ShowTip(reward.text);
  SaveGame();
  return true;
}

void FiveChess::RegisterButton() {
  node().button("AddSetp").OnClick([this] { BuyStep(); });
  node().button("Reset").OnClick([this] { Init(); });
  node().button("End").OnClick([this] { IsWin(1); });
  node().button("OneKey").OnClick([this] { ShowConfirm("是否消耗25w元宝直接完成棋局", [this] { FinishAtOnce(); }); });
}

void FiveChess::BuyStep() {
  // From 30 steps up to 62, at most 32 can be bought for one board, for 320,000 yuanbao. The next
  // deal sets the limit back to 30.
  if (board.maxStep >= kMostSteps) return ShowRollTip("购买次数已经上限");
  if (CurrentPlayer().YB < kStepPrice) return ShowRollTip("元宝不足");
  CurrentPlayer().AddYB(-kStepPrice, kYuanbaoReason);
  ++board.maxStep;
  ShowRollTip("步数+1，扣除10000元宝");
  RedrawTopBar();
  UpdateUI();
  SaveGame();
}

void FiveChess::FinishAtOnce() {
  if (GetSurplusCount() < 1) return void(ShowTip(kUsedUp));
  // A closed day is refused before anything happens, and a refused reward takes no price: 250000 yuanbao for nothing.
  if (!Activitys::FiveChessPass()) return void(ShowTip(kOutOfTime));
  // Tested before the board is touched, because the price is not taken until the reward has been
  // granted.
  if (CurrentPlayer().YB < kOneKeyPrice) return ShowRollTip("元宝不足");
  for (auto& row : board.white) row.fill(true);
  ShowPieces();
  if (!GetReward(true)) return;
  CurrentPlayer().AddYB(-kOneKeyPrice, kYuanbaoReason);  // saved with the next save, after the reward's own
  RedrawTopBar();
  ShowRollTip("棋局已经完成");
}

void FiveChess::UpdateUI() { node().text("StepText").Set(Cat("步数：", board.alreadyStep, "/", board.maxStep)); }

}  // namespace biluo
