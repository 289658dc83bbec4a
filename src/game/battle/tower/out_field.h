// The tower, on the node "Fight/OutField". Its operations are defined by topic, in the files named below.
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/component.h"
#include "game/battle/fight.h"
#include "game/battle/fight_view.h"
#include "game/battle/tower/tower_rules.h"

namespace biluo {

// tower_run.cpp: sweeps the tower to the floor that the combat power earns; `rush` may also lower the floor.
void SweepTowerByPower(bool rush);

class OutField : public Component, public Singleton<OutField> {
 public:
  // tower_run.cpp
  // Spends a try, and climbs until a fight is lost.
  void NormalFight();
  // Fights fifty floors without a replay. False when it was refused.
  bool QuickFight();

  // out_field.cpp: shows the figures of the opponent, and the player's odds.
  void Query() const;

 private:
  // out_field.cpp
  void OnCreate() override;
  void OnEnable() override { ShowStanding(); }
  void OnUpdate() override;
  Due NextDue() const override { return {}; }  // it follows the player's standing
  void RegisterFightView();
  void RegisterTemple();
  void SetTempleOpen(bool open);
  void OpenJump();
  void Jump();
  void ShowStanding();

  // tower_run.cpp
  // A run from a higher floor than the player's moves the player there only by winning.
  void StartRun(int floor);
  void StartFight(int floor);
  void TempleFight();
  // Fights `monster`, settles the outcome and replays it. True for a win.
  bool FightInView();
  Sequence EndFight(FightResult result);
  void StartAutoSweep();
  Sequence AFQ();  // the automatic sweep

  const TowerBestiary bestiary_;
  std::optional<Monster> monster;  // the one last fought, or the chosen temple boss
  bool huanghun = false;           // the temple is open
  bool sweeping_ = false;
  float reversal = 0;  // see TowerFight
  FightView view_;
  // Runs the replay, so that a new fight stops that and not the automatic sweep.
  Component* replay_ = nullptr;

  // What the page was drawn from: floor, tries, sweep wins, temple rewards and combat power.
  using Standing = std::tuple<int, int, int, size_t, float>;
  static Standing CurrentStanding();
  Standing drawn_;
};

}  // namespace biluo
