// The nine-cell luck game's panel of the activity window.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/look.h"
#include "game/activities/nine_cell.h"

namespace biluo {

class NineFront : public Component, public Singleton<NineFront> {
 public:
  // Once, when the activity window first builds its menu: mixes the colours and shows the saved board.
  void Init();
  // One attempt: draws until a miss or a won board, then charges it.
  void LuckNine();
  // Up to a hundred attempts, while the board is not won.
  void LuckHundred();
  void ResetButton();
  // Sets up a board; `reset` draws a new ladder. A charged reset first pays for itself.
  void ResetGame(bool reset);
  // Clickable or not, all three buttons alike.
  void ShowButton(bool state);

  NineCellBoard board;
  bool all = false;              // the hundred attempts are running
  bool needticket = true;        // the next set-up is a charged reset
  std::vector<Color> colorlist;  // the colours of the uncovered cells

 private:
  // Draws until a miss, a won board or a refusal.
  void StartGame();
  void ShowLadder();
};

}  // namespace biluo
