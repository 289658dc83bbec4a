/*
 * Plays a finished team fight back into a log window, line by line with matching health bars.
 * Prepare fills both bars and clears the log, so it belongs before ReplayFight, which feeds
 * ShowLine at the given pace and then appends the closing lines.
 */
#include "game/teams/fight_log.h"

#include <algorithm>
#include <cmath>

#include "engine/strings.h"
#include "game/core/number_format.h"

namespace biluo {
namespace {

constexpr size_t kMostLogCharacters = 10000;
constexpr float kClosingPause = 0.05f;

void SetBar(const Node& side, float value, float maximum) {
  // A maximum of zero gives an empty bar instead of a division by zero.
  side.image("HP").SetFill(maximum > 0 ? std::clamp(value / maximum, 0.f, 1.f) : 0);
  side.text("HP/Text").Set(Cat(ConvertNum2(value), "/", ConvertNum2(maximum)));
}

}  // namespace

void FightLogView::Prepare(const TeamFightLog& fight) const {
  window_.image("MapProgress/Image").SetFill(1);
  window_.text("MapProgress/Image/Text").Set("1/1");
  window_.text("Battle/Player/Name").Set(fight.playerName);
  window_.text("Battle/Enemy/Name").Set(fight.bossName);
  SetBar(window_["Battle/Player"], fight.playerMaxHp, fight.playerMaxHp);
  SetBar(window_["Battle/Enemy"], fight.bossMaxHp, fight.bossMaxHp);
  window_.text("FightLog/Viewport/Content").Set("");
}

void FightLogView::ShowLine(const TeamFightLog& fight, size_t index) const {
  if (index >= 1 && fight.values.size() >= index) {
    // Truncated toward zero, and never below it.
    const float value = std::max(0.f, std::trunc(fight.values[index - 1]));
    if (index % 2 == 1) {
      SetBar(window_["Battle/Enemy"], value, fight.bossMaxHp);
    } else {
      SetBar(window_["Battle/Player"], value, fight.playerMaxHp);
    }
  }
  Append(fight.lines.at(index));
}

void FightLogView::Append(const std::string& line) const {
  const Text log = window_.text("FightLog/Viewport/Content");
  // Tested before appending, so the text can pass the limit by one line before it is cleared.
  if (log.value().size() > kMostLogCharacters) log.Set("");
  log.Append(line + "\n");
  // The newest line stays in sight.
  window_.scroll("FightLog").ScrollToEnd();
}

Sequence ReplayFight(FightLogView view, TeamFightLog fight, float pause, std::vector<std::string> closing) {
  for (size_t index = 1; index < fight.lines.size(); ++index) {
    co_await Seconds(pause);
    view.ShowLine(fight, index);
  }
  for (const std::string& line : closing) {
    co_await Seconds(kClosingPause);
    view.Append(line);
  }
}

}  // namespace biluo
