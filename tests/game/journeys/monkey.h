#pragma once

#include <deque>
#include <map>
#include <random>
#include <string>

#include "drive/headless_game.h"

namespace biluo {

// Presses whatever can be pressed, types odd values, lets time pass and restarts. It prefers what it has tried least.
class Monkey {
 public:
  Monkey(HeadlessGame& game, uint64_t seed) : game_(game), dice_(seed) {}

  // Throws what the game throws, and when nothing can be pressed any more.
  void Step();
  // The last things that it did, as lines of a script.
  std::string Trail() const;
  // The steps taken, and those of them that operated a control rather than waiting or restarting.
  int steps() const { return steps_; }
  int operated() const { return operated_; }
  // How often each control met was operated.
  const std::map<std::string, int>& tries() const { return tries_; }
  // The first two names of the path: the page or window that the control is on.
  static std::string WindowOf(const std::string& path);

 private:
  int Roll(size_t sides) { return static_cast<int>(dice_() % sides); }
  void Note(std::string line);
  void Restart();
  void Operate(const std::string& path);

  HeadlessGame& game_;
  std::mt19937_64 dice_;
  std::map<std::string, int> tries_;
  std::deque<std::string> trail_;
  int steps_ = 0, operated_ = 0;
};

}  // namespace biluo
