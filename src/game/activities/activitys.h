// The activity window's calendar: which activities the server date opens, and under which titles. Nothing is saved.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/date_time.h"

namespace biluo {

class Activitys : public Component, public Singleton<Activitys> {
 public:
  // Values of `jsoncode`.
  static constexpr int kClosed = 0, kOpen = 2, kSpare = 3;

  // Recomputes the calendar, while the window's own active flag is set.
  void GS(bool pass);
  // At every entry into the game, and whenever the window is opened.
  void Init() { GS(true); }
  // The computation. `pass` asks for the menu to be rebuilt as well, once the window has one.
  void GetSignTime(bool pass);

  // The day's holiday, alone and as the end of a title; both empty on an ordinary day.
  static void NewMethod2(DateTime day, std::string& label, std::string& bracket);
  // Whether the board puzzle, and the world boss or its reward, is open today.
  static bool FiveChessPass();
  static bool WorldBoss(bool prize);
  // Closes entries, so that the menu does not grow too long.
  void Redundant();

  std::vector<int> jsoncode;          // the state of each activity
  std::vector<std::string> menulist;  // their titles
  DateTime starttime, endtime;        // the first and the last day of the period
  int mday = 0;                       // the first day of the month-end gift
  int gg = 0;                         // today's place among its days, from 1

 private:
  void OpenPeriod(DateTime today);
  void WriteTitles(const std::string& holidayBracket);
};

}  // namespace biluo
