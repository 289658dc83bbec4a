#pragma once

#include <string>
#include <utility>
#include <vector>

namespace biluo {

enum class Side { Player, Enemy };

// What a fight leaves to be replayed, line by line.
class FightLog {
 public:
  struct Line {
    std::string text;
    bool attack = false;
    Side target = Side::Enemy;
    float hp = 0;  // the target's, after the attack
  };

  void Add(std::string text) { lines_.emplace_back().text = std::move(text); }
  void AddAttack(std::string text, Side target, float hpLeft) {
    lines_.push_back({std::move(text), true, target, hpLeft});
  }
  void Clear() { lines_.clear(); }
  const std::vector<Line>& lines() const { return lines_; }

 private:
  std::vector<Line> lines_;
};

}  // namespace biluo
