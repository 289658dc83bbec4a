// Two fighters, their hit points and a log: the view on which every kind of fight is replayed. Its nodes come from
// battle/fight_view.xml, included in the node that it is given.
//
//   view_ = FightView(node()["BGClick"], FightView::Numbers::Short);
//   view_.ShowFighters(player, monster, FighterTitle(monster));
//   view_.ClearLog();
//   for (const FightLog::Line& line : log.lines()) {
//     co_await Seconds(0.07f);
//     view_.ShowLine(line);
//   }
#pragma once

#include <map>
#include <string>

#include "engine/node.h"
#include "game/battle/fight_log.h"

namespace biluo {

struct BasePlayer;
struct BaseRole;

// "Lv.12 古道灰狼", and "[BOSS]" after a boss.
std::string FighterTitle(const BaseRole& monster);
// The picture that suits a monster's name.
std::string MonsterPortrait(const std::string& name);

// The pace of the replays that do not follow the chosen speed, and their pause after a win.
inline constexpr float kFixedLineSeconds = 0.07f, kPauseAfterWin = 0.1f;

class FightView {
 public:
  enum class Numbers {
    Whole,    // "415020/500000", negative after a killing blow
    Short,    // "41.50万/50.00万", never below 0
    Partner,  // "415020/500000" up to a million, then "150.00万"; never below 0
    Usual,    // "41.5万/50.0万", cut to whole numbers and never below 0; the experience in whole numbers
  };

  // A fighter that is not the main character.
  struct Fighter {
    std::string title;  // "Lv.12 古道灰狼"
    std::string name;   // chooses the portrait of a monster; empty shows `face`
    std::string face;   // the picture of a hero that is no monster; the silhouette when it has none
    float maxHp = 0;
  };

  FightView() = default;
  FightView(Node root, Numbers numbers) : root_(std::move(root)), numbers_(numbers) {}

  // Portraits and names, with both bars full.
  void ShowFighters(const BasePlayer& player, const BaseRole& monster, const std::string& monsterTitle);
  void ShowFighters(const Fighter& hero, const Fighter& enemy);
  void ShowHp(Side side, float hp) const;
  // The bar alone: nobody is marked as fallen.
  void ShowBar(Side side, float hp) const;
  void ShowExp(const BasePlayer& player) const;
  void ShowExp(float exp, float maxExp) const;

  void ClearLog() const;
  // Appends the line and, for an attack, moves its target's bar.
  void ShowLine(const FightLog::Line& line) const;

 private:
  void ShowGauge(const Node& bar, const Node& label, float value, float maximum) const;
  const std::string& PortraitOf(const std::string& monsterName);

  Node root_;
  Numbers numbers_ = Numbers::Whole;
  float playerMaxHp_ = 0, enemyMaxHp_ = 0;
  // By monster name: a loop meets the same few monsters again and again. At most one entry for each in the tables.
  std::map<std::string, std::string, std::less<>> portraits_;
};

}  // namespace biluo
