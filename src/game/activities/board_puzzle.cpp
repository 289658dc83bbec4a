/*
 * Holds the rules of the flip puzzle and its daily rewards, without any display. The board only
 * changes its pieces and step counters; whether a move is allowed is for the caller to check.
 * Rewards are kept as codes in the player's log, three consecutive ones for each game day, which
 * `RewardsLeft` counts and `RecordReward` extends.
 */
#include "game/activities/board_puzzle.h"

#include "engine/containers.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"

namespace biluo {
namespace {

// The first of the three reward codes of each game day; the other two follow it.
std::optional<int> FirstCodeOf(Weekday day) {
  switch (day) {
    case Weekday::Monday:
      return 11;
    case Weekday::Wednesday:
      return 31;
    case Weekday::Friday:
      return 51;
    default:
      return std::nullopt;
  }
}

constexpr std::array<std::pair<int, int>, 4> kDirections = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

}  // namespace

bool FlipBoard::Solved() const {
  return std::ranges::all_of(white, [](const auto& row) { return std::ranges::all_of(row, std::identity{}); });
}

void FlipBoard::Deal(int whitePercent) {
  for (auto& row : white) {
    for (bool& piece : row) piece = RandomInt(0, 99) < whitePercent;
  }
  alreadyStep = 0;
  maxStep = kStepBudget;
}

// Each run ends at the board's edge or at the first white piece. If columns 5 to 7 of a row are
// black and 8 is white, pressing 5 turns 5, 6 and 7.
void FlipBoard::Move(int row, int column) {
  ++alreadyStep;
  white[row][column] = true;
  for (const auto& [rowStep, columnStep] : kDirections) {
    for (int r = row + rowStep, c = column + columnStep;
         r >= 0 && r < kBoardSide && c >= 0 && c < kBoardSide && !white[r][c]; r += rowStep, c += columnStep) {
      white[r][c] = true;
    }
  }
}

int RewardsLeft(const Player& player, Weekday day) {
  const auto first = FirstCodeOf(day);
  if (!first) return kRewardsADay;
  // On a Monday a log of 11 and 12 leaves one reward. Codes of another game day fall outside the
  // range and do not count.
  const auto earned =
      std::ranges::count_if(player.chesslog, [&](int code) { return code >= *first && code <= *first + 3; });
  return kRewardsADay - static_cast<int>(earned);
}

bool RecordReward(Player& player, Weekday day) {
  const auto first = FirstCodeOf(day);
  if (!first) return false;
  std::vector<int>& log = player.chesslog;
  if (!Has(log, *first)) {
    // The first reward of a game day drops the codes of the days before.
    log = {*first};
  } else {
    // On Mondays the log grows from 11 to 11, 12 and then 11, 12, 13. The caller must have made
    // sure that a reward is left.
    log.push_back(Has(log, *first + 1) ? *first + 2 : *first + 1);
  }
  return true;
}

BoardReward RewardOfBoard(bool perfect, int rewardsLeftBefore) {
  BoardReward reward{.items = {{"鱼香肉丝", 2}}, .text = Cat("获得\n", ColoredName("鱼香肉丝"), "*2\n")};
  if (!perfect) return reward;
  // The count is taken before this reward is recorded, so 1 means the last of the day, while 3
  // gives the ordinary bonus and announces 2 more.
  if (rewardsLeftBefore - 1 < 1) {
    reward.items.insert(reward.items.end(), {{"副本重置卡", 2}, {"BOSS刷新卡", 2}});
    reward.text += Cat(ColoredName("副本重置卡"), "*2\n", ColoredName("BOSS刷新卡"),
                       "*2\n\n今日奖励次数已经用完，再次参与活动将无法获得奖励");
  } else {
    reward.items.emplace_back("青椒肉丝", 3);
    reward.text += Cat(ColoredName("青椒肉丝"), "*3\n\n今日还可获得", rewardsLeftBefore - 1, "次奖励");
  }
  return reward;
}

}  // namespace biluo
