// The activity window: its calendar, its menu, and the panels behind the menu's entries. Nothing of it is saved but
// the claims, which are the player's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/date_time.h"
#include "game/core/refusal.h"
#include "game/items/trade.h"

namespace biluo {

class Activitys : public Component, public Singleton<Activitys> {
 public:
  // Values of `jsoncode`.
  static constexpr int kClosed = 0, kOpen = 2, kSpare = 3;

  // activitys.cpp: the calendar.
  // Recomputes the calendar, while the window's own active flag is set.
  void GS(bool pass);
  // At every entry into the game, and whenever the window is opened.
  void Init() { GS(true); }
  // The computation. `pass` also rebuilds the menu, once there is a player.
  void GetSignTime(bool pass);

  // The day's holiday, alone and as the end of a title; both empty on an ordinary day.
  static void NewMethod2(DateTime day, std::string& label, std::string& bracket);
  // Whether the board puzzle, and the world boss or its reward, is open today.
  static bool FiveChessPass();
  static bool WorldBoss(bool prize);
  // Closes entries, so that the menu does not grow too long.
  void Redundant();

  // activity_menu.cpp: the two areas of the window.
  // Gives each open entry of the menu its title and its panel.
  void NewMethod();
  // True shows the menu, false the detail area; both hide every panel.
  void SelectOther(bool menu);
  // "Node/Panle_" + number.
  Node Panel(int number) const;
  // Hides the slots of that panel.
  void CloseChild(int number) const;
  // The text panel.
  void ShowTip(const std::string& text);

  // period_gate.cpp
  // Sets `suffix` when the player's last sign-in lies in the current period. Otherwise the window closes with the
  // reasons, and the calling panel goes on building itself inside the closed window.
  void LimitDate();
  // Grants a claimed reward under its key, or with `grant` false only saves. False when the bag refuses it: then
  // nothing is granted or recorded.
  bool AddActiveProp(const std::vector<Goods>& rewards, const std::string& key, bool grant);
  // Whether the bag takes the rewards of a claim; a claim that gives more than them asks before it gives anything.
  static std::optional<Refusal> CheckActiveProp(const std::vector<Goods>& rewards);

  // The entries of the menu, each in the file of its panel.
  void Copy_1();               // the month-end gift
  void Copy_2();               // combat-power tiers
  void Copy_3();               // kill-count and dungeon-clear tiers
  void Copy_4();               // the recharge-bonus text
  void Copy_8();               // the yuanbao offering
  void Copy_11();              // spending tiers
  void Copy_17();              // the gold offering
  void Copy_18();              // endless-floor tiers
  void Copy_19(bool withTip);  // tower-floor tiers
  void Copy_20();              // VIP tiers
  void Copy_21(bool withTip);  // divine-gear tiers
  void Copy_22();              // endless-floor tiers, the spare entry
  void Copy_5();               // the recharge packs' text
  void Copy_6();               // the holiday sign-in text
  void Copy_7();               // the permanent welfare text
  void Copy_9();               // the seven-day sign-in reward
  void Copy_10();              // the nine-cell luck game
  void Copy_12();              // the battlefield
  void Copy_14();              // the board puzzle
  void Copy_15();              // the dusk boss
  void Copy_16();              // the new-server welfare

  // new_server_welfare_panel.cpp
  // What the operator's notice opens of the new-server welfare: 0 all, 1 the exchange set, 2 nothing.
  int CheckNN() const;
  // The upgrade gift of that level.
  void NewMethod1(int giftLevel);

  std::vector<int> jsoncode;          // the state of each activity
  std::vector<std::string> menulist;  // their titles
  DateTime starttime, endtime;        // the first and the last day of the period
  int mday = 0;                       // the first day of the month-end gift
  int gg = 0;                         // today's place among its days, from 1
  std::string suffix;                 // of the claim keys of this period, once the gate has passed
  bool registered = false;            // the event panels have been set up

 private:
  void OpenPeriod(DateTime today);
  void WriteTitles(const std::string& holidayBracket);
};

}  // namespace biluo
