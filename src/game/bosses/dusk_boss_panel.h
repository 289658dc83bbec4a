// The dusk boss's panel in the activity window: the attack, the fight view "NewLog", the ranking and the claim.
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/sequence.h"
#include "game/bosses/fight_log.h"
#include "game/bosses/world_boss.h"

namespace biluo {

class Overload : public Component {
 public:
  std::optional<WorldBoss> wb;  // the last document read in this run

 private:
  void OnCreate() override;

  void Fight();
  Sequence WaitOV();
  Sequence StartFight(int entry);
  Sequence RANK();
  Sequence GetReward();
  // Reads into `wb`; false when no document was ever read.
  Task<bool> Read();
  // Applies the week to `wb`, and writes at once a cycle that it closed.
  void ApplySchedule();

  FightView view_;
  bool netError_ = false;  // a fight has ended in this run
  bool att_ = true;        // this run's evaluation of the attack limits is not yet spent
};

}  // namespace biluo
