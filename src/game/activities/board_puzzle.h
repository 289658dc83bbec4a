// The board puzzle: a 15 × 15 board of black and white pieces, in which a move turns a black piece white together
// with the runs of black pieces next to it. Three rewards a game day, on Mondays, Wednesdays and Fridays.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/date_time.h"

namespace biluo {

struct Player;

inline constexpr int kBoardSide = 15;
inline constexpr int kStepBudget = 30, kMostSteps = 62;
inline constexpr float kStepPrice = 10'000, kOneKeyPrice = 250'000;
inline constexpr int kRewardsADay = 3;

struct FlipBoard {
  std::array<std::array<bool, kBoardSide>, kBoardSide> white{};  // by row, then column
  int alreadyStep = 0;
  int maxStep = kStepBudget;

  bool Solved() const;
  // A new board whose pieces are each white with that chance in percent; the steps start again.
  void Deal(int whitePercent);
  // Turns the black piece white, and the black runs beside it along its row and column; one step.
  void Move(int row, int column);
};

// Rewards left on that weekday: the game days count their rewards in the player's log, other days have all three.
int RewardsLeft(const Player& player, Weekday day);
// Records the day's next reward code. False on a day that is no game day.
bool RecordReward(Player& player, Weekday day);

// The rewards of one board: the participation reward, and the bonus of a solved board, which on the day's last
// reward is a pair of refresh cards.
struct BoardReward {
  std::vector<std::pair<std::string, int>> items;
  std::string text;
};
BoardReward RewardOfBoard(bool perfect, int rewardsLeftBefore);

}  // namespace biluo
