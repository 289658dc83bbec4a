// The fight page, on the node "Fight": the stage tabs, the idle loop and the sweeps. Its operations are defined by
// topic, in the files named below.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "game/battle/fight_log.h"
#include "game/battle/fight_view.h"
#include "game/core/records/monster.h"

namespace biluo {

class StartBattle : public Component, public Singleton<StartBattle> {
 public:
  int maptype = 0;      // of the stage tab opened last
  int page = 0;         // of the stage list; the four tabs share it
  Map* cMap = nullptr;  // the chosen row of the stage table
  std::shared_ptr<Monster> monster;
  std::vector<std::shared_ptr<Monster>> monsterlist;  // those still to be fought
  int maxRoundNum = 30;
  FightLog log;
  float speed = 1;  // seconds for a line of the replay
  bool thiswin = false;
  bool stopChallenge = false;  // the idle loop is to end after this replay
  bool hangup = false;         // the loop runs on behind the other pages
  bool ClearCopy = false;      // the last wave of a dungeon or secret realm was won
  int maxlv = 0, minlv = 0;    // a monster of `maxlv` or more drops equipment of `minlv`

  // start_battle.cpp
  void Register();
  // Offers the replay speeds that the player has unlocked, and chooses the highest.
  void SetFightSpeed();
  void SetEquipmentLV();
  void ExitFight();

  // stage_tabs.cpp. The tabs are "NormalLevel", "Copy", "Fam", "BOSS", "Collection" and "OutField".
  void WaitSelect(const std::string& tab);
  // The immortal realm's view of a stage tab. Defined with that realm.
  void SoarGate(const std::string& tab);

  // stage_dialog.cpp
  void SelectMap(Map& stage);

  // idle_loop.cpp
  void EnterFight();

  // sweep_panel.cpp. With `sure` the sweep waits for the panel's confirmation.
  void MoppingUp(bool sure);
  Sequence QuickClear(int passes);

  // one_key.cpp. Without `tip` the run is silent.
  void OneKeyCopy(bool tip);
  void OneKeyFam(bool tip);
  void OneKeyBOSS(bool tip);

  // fight.cpp: chances as "87.50%". With `mon` it is the chance of the other side to dodge.
  static std::string ISHitPercont(float hit, float dodge, float additional, bool mon);
  static std::string ISCritPercent(float crit, float critResistance, float additional);

 private:
  FightView view_;
};

}  // namespace biluo
