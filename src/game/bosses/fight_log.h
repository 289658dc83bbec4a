// The log of a boss fight and its replay, once for every shared boss. A fight is computed whole before anything is
// shown; its log is a list of lines with, beside each action line, the hit points of the side that the action struck.
// A fight view then replays it line by line, moving the struck side's bar with each line:
//
//   FightLog log;
//   log.Line("你遇到了Lv.1000 黄昏");                 // line 0, the encounter, is not replayed
//   log.Action("[1]你使出基本剑术…", boss.hp);        // odd lines: the player's actions, the enemy's bar
//   log.Action("[1]怪物使出基本剑术…", player.hp);    // even lines: the enemy's, the player's bar
//   log.Line("本次累计输出: …");                      // a closing line moves no bar
//   Start(ReplayFight(view, std::move(log), {.lineSeconds = 0.07f, .closing = {"----"}}));
//
// Each boss keeps its own simulator and says only how fast its lines come and what follows them.
#pragma once

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/sequence.h"

namespace biluo {

struct FightLog {
  std::vector<std::string> log;
  std::vector<float> logvalue;  // the struck side's hit points after each action, one for each action line

  // A line of an action, and the struck side's hit points after it.
  void Action(std::string line, float hitPoints);
  // A line that moves no bar: the encounter, a defeat, the summary.
  void Line(std::string line);
};

// The two sides as the bars show them.
struct FightSides {
  float playerMaxHp = 1;
  float enemyMaxHp = 1;
};

// A fight view: the log under "FightLog/Viewport" and the bars, texts and names under "Battle/Player" and
// "Battle/Enemy".
class BossFightView {
 public:
  BossFightView() = default;
  explicit BossFightView(Node view) : view_(std::move(view)) {}

  Node node() const { return view_; }

  void ShowNames(const std::string& player, const std::string& enemy) const;
  // A side's bar and its text, the hit points held within 0 and the maximum.
  void ShowPlayer(float hitPoints, float maxHp) const;
  void ShowEnemy(float hitPoints, float maxHp) const;
  // Appends a line to the log, which is emptied first once it grows past 10000 characters, and shows the newest.
  void Append(const std::string& line) const;
  void ClearLog() const;
  // Line `index` of the log, with the bar of the side that its action struck.
  void ShowLine(const FightLog& log, int index, const FightSides& sides) const;

 private:
  Node view_;
};

struct ReplayPace {
  float lineSeconds = 0.07f;              // before each line of the fight
  float closingSeconds = 0.05f;           // before the closing lines, and after each
  std::vector<std::string> closing = {};  // shown after the fight's own lines
};

// Shows the log from its second line on, then the closing lines. The view must outlive the replay.
Sequence ReplayFight(BossFightView view, FightLog log, FightSides sides, ReplayPace pace);

}  // namespace biluo
