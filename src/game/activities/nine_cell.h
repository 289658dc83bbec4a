// The nine-cell luck game: nine hidden cells over a ladder of nine star prizes. Each attempt uncovers cells at random
// until it draws one that is already uncovered; the board is won when all nine are.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/records/active.h"

namespace biluo {

struct Player;

inline constexpr int kNineCells = 9;
inline constexpr float kNineCellAttemptPrice = 30'000, kNineCellResetPrice = 70'000;

// Three prizes of the plainest pool, three of the next, two of the rich one and one of the richest.
std::vector<std::string> DrawNineCellLadder();

// One board in play. The cells are forgotten when the game ends; the ladder is the player's.
struct NineCellBoard {
  std::vector<int> already;  // the cells uncovered, from 1, in the order uncovered
  int star = 0;              // draws made on this board, hits and misses alike

  bool Won() const { return std::ssize(already) == kNineCells; }
};

struct NineCellDraw {
  int cell = 0;  // from 1
  bool hit = false;
  int stars = 0;      // cells uncovered after the draw
  std::string prize;  // granted, one of it
};

// True while the day's resets allow drawing.
bool NineCellDrawsAllowed(const Active& activity);
// Draws one cell and grants its prize: the next star of the ladder for a new cell, the first star for a miss. Empty,
// with nothing changed, when the bag would refuse the prize; the refusal is `refusal`.
std::optional<NineCellDraw> DrawNineCell(Active& activity, NineCellBoard& board, std::string& refusal);

// An attempt is paid once its draws are made, or refused.
void ChargeNineCellAttempt(Player& player);

enum class NineCellReset { Free, Paid, NoYuanbao, DailyLimit };
// Takes a free reset or charges for it. The caller has already used up one of the day's resets, so a reset refused
// here still counts; one refused for the daily limit leaves the allowance below 0, which stops the draws too.
NineCellReset ChargeNineCellReset(Player& player, const NineCellBoard& board);

}  // namespace biluo
