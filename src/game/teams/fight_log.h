// A boss fight as the replay shows it: text lines, and beside them the hit points of the side that each attack hit.
// The team boss fills one and replays it line by line on its fight window "BossLog".
#pragma once

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/sequence.h"

namespace biluo {

struct TeamFightLog {
  std::vector<std::string> lines;  // line 0 is the encounter; line k is attack k for as long as values go
  std::vector<float> values;       // after attack k, entry k-1: the boss after an odd k, the player after an even k
  float playerMaxHp = 0, bossMaxHp = 0;
  std::string playerName, bossName;
};

// The fight window: its two bars with their texts and names, and the log that grows line by line.
class FightLogView {
 public:
  explicit FightLogView(Node window) : window_(std::move(window)) {}

  // Full bars, the names, and an empty log.
  void Prepare(const TeamFightLog& fight) const;
  // Line `index` with its bar.
  void ShowLine(const TeamFightLog& fight, size_t index) const;
  void Append(const std::string& line) const;

 private:
  Node window_;
};

// Every line after the first, one each `pause` seconds, then the closing lines.
Sequence ReplayFight(FightLogView view, TeamFightLog fight, float pause, std::vector<std::string> closing);

}  // namespace biluo
