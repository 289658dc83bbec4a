// The dream realms' page, "Fight/CityPanel/DreamLand", and its fight window "PetLog". Both components sit on the
// page's node.
#pragma once

#include <string_view>

#include "engine/component.h"
#include "game/battle/dream/dream_realms.h"
#include "game/battle/fight_log.h"
#include "game/battle/fight_view.h"

namespace biluo {

class DreamLand : public Component {
 public:
  // Shows the realm at today's floor, or with `onekey` sweeps it.
  void UpdateUI(std::string_view realmId, bool onekey);
  // The next floor of a climb, after a won fight.
  void ReFight();

 private:
  void OnCreate() override;
  // What the realm's button does: fight today's floor, or with `onekey` sweep when there is nothing to fight.
  void Act(const DreamRealm& realm, bool onekey);
  Sequence PressRealm(const DreamRealm* realm);
  // The realm's page after its sweep.
  void ShowSweep(const DreamRealm& realm, DreamSweep outcome);
  // Fills the realm's page with today's floor, shown or not, and refreshes the captions and the top bar.
  void ShowFloor(const DreamRealm& realm);
  void UpdateClearButton() const;
  void HideRealms() const;

  Monster monster;  // the floor monster built last
};

class PetFight : public Component {
 public:
  void InitFight(Monster opponent);
  bool autoFight = true;  // fight the next floor after a won replay

 private:
  void OnCreate() override;
  Sequence ShowLog(FightLog log, bool won);
  void ViewMonster() const;
  void Exit();

  Node window;
  FightView view_;
  Monster monster;
  bool endFight = false;  // the last fight was lost
};

}  // namespace biluo
