// The guild boss's attack, on the guild window: the day's gates, a fresh read, the fight, its write, and the replay of
// its log on the fight view "Boss/Boss" at 0.2 seconds a line.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/sequence.h"
#include "game/battle/fight_view.h"

namespace biluo {

class GangFight : public Component, public Singleton<GangFight> {
 public:
  bool newYear = false;  // festival mode, as the notice says at each fight: the boss is "夕" and its skills earn power
  int nnn = 0;           // the player's power before the latest fight, for the attack report

  // The attack button.
  void Fight();

 private:
  void OnCreate() override;
  Sequence Attack();
  Sequence StartFight();
  void AppendLine(std::string text);

  FightView view_;
  bool netError_ = false;  // a fight has ended in this run
  bool att_ = true;        // no attack of this run has yet passed the day's check
  bool sa_ = false;        // the guild's rest refused an attack in this run
};

}  // namespace biluo
