#include "game/bosses/fight_log.h"

#include <algorithm>

#include "engine/strings.h"
#include "game/core/number_format.h"

namespace biluo {
namespace {

constexpr size_t kLongestLog = 10000;

void ShowSide(const Node& side, float hitPoints, float maxHp) {
  const float shown = hitPoints < 1 ? 0 : std::min(hitPoints, maxHp);
  side.image("HP").SetFill(maxHp > 0 ? shown / maxHp : 0);
  side.text("Text").Set(Cat(ConvertNum2(shown), "/", ConvertNum2(maxHp)));
}

}  // namespace

void FightLog::Action(std::string line, float hitPoints) {
  log.push_back(std::move(line));
  logvalue.push_back(hitPoints);
}

void FightLog::Line(std::string line) { log.push_back(std::move(line)); }

void BossFightView::ShowNames(const std::string& player, const std::string& enemy) const {
  view_.text("Battle/Player/Name").Set(player);
  view_.text("Battle/Enemy/Name").Set(enemy);
}

void BossFightView::ShowPlayer(float hitPoints, float maxHp) const {
  ShowSide(view_["Battle/Player"], hitPoints, maxHp);
}

void BossFightView::ShowEnemy(float hitPoints, float maxHp) const { ShowSide(view_["Battle/Enemy"], hitPoints, maxHp); }

void BossFightView::Append(const std::string& line) const {
  const Text text = view_.text("FightLog/Viewport/Content");
  if (text.value().size() > kLongestLog) text.Set("");
  text.Append(Cat(line, "\n"));
  view_.scroll("FightLog/Viewport").ScrollToEnd();
}

void BossFightView::ClearLog() const { view_.text("FightLog/Viewport/Content").Set(""); }

void BossFightView::ShowLine(const FightLog& log, int index, const FightSides& sides) const {
  if (index <= 0 || index >= static_cast<int>(log.log.size())) return;
  if (static_cast<int>(log.logvalue.size()) >= index) {
    const float value = log.logvalue[index - 1];
    if (index % 2 == 1) {
      ShowEnemy(value, sides.enemyMaxHp);
    } else {
      ShowPlayer(value, sides.playerMaxHp);
    }
  }
  Append(log.log[index]);
}

Sequence ReplayFight(BossFightView view, FightLog log, FightSides sides, ReplayPace pace) {
  for (int index = 1; index < static_cast<int>(log.log.size()); ++index) {
    co_await Seconds(pace.lineSeconds);
    view.ShowLine(log, index, sides);
  }
  for (const std::string& line : pace.closing) {
    co_await Seconds(pace.closingSeconds);
    view.Append(line);
  }
}

}  // namespace biluo
