// The board puzzle's panel of the activity window.
#pragma once

#include "engine/component.h"
#include "game/activities/board_puzzle.h"

namespace biluo {

class FiveChess : public Component, public Singleton<FiveChess> {
 public:
  // Starts a new board, when a reward is left today and today is a game day.
  void Init();
  int GetSurplusCount() const;
  // The completion test: 0 after a move, 1 from the "End" button, which offers the participation reward.
  void IsWin(int state);
  // False, with the reason shown, when no reward was granted.
  bool GetReward(bool perfect);
  void UpdateUI();

  FlipBoard board;
  int shiftNUM = 50;  // the chance in percent that a piece of a new board is white

 private:
  void Draw();
  void RegisterButton();
  void ShowPieces();
  void Press(int row, int column);
  void BuyStep();
  void FinishAtOnce();
};

}  // namespace biluo
