// The fight page, on the node "Fight": the stage tabs, the idle loop and the sweeps. Its operations are defined by
// topic, in the files named below.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "game/battle/fight_log.h"
#include "game/battle/fight_view.h"
#include "game/core/records/monster.h"

namespace biluo {

struct DropScene;
struct Spoils;
struct SweepOffer;

// Opens the search of a monster's drops, which the main screen's floating button answers.
using MonsterQuery = void (*)(const Monster* monster);
// Installs what the fight view's "Query" opens; without one the button does nothing.
void SetMonsterQuery(MonsterQuery query);

class StartBattle : public Component, public Singleton<StartBattle> {
 public:
  int maptype = 0;                   // of the stage tab opened last
  int page = 0;                      // of the stage list; the four tabs share it
  Map* cMap = nullptr;               // the chosen row of the stage table
  std::shared_ptr<Monster> monster;  // the one last fought, or shown by the stage dialog
  int maxRoundNum = 30;              // set by dungeons, realms and bosses; ordinary stages keep the last
  float speed = 1;                   // seconds for a line of the replay
  bool stopChallenge = false;        // the idle loop is to end after this replay
  bool hangup = false;               // the loop runs on behind the other pages
  int maxlv = 0, minlv = 0;          // a monster of `maxlv` or more drops equipment of `minlv`

  // start_battle.cpp
  void Register();
  // Offers the replay speeds that the player has unlocked, and chooses the highest.
  void SetFightSpeed();
  void SetEquipmentLV();
  void ExitFight();
  // Chances as "87.50%". With `mon` it is the chance of the other side to dodge.
  static std::string ISHitPercont(float hit, float dodge, float additional, bool mon);
  static std::string ISCritPercent(float crit, float critResistance, float additional);

  // stage_tabs.cpp. The tabs are "NormalLevel", "Copy", "Fam", "BOSS", "Collection" and "OutField".
  void WaitSelect(const std::string& tab);

  // realm/soar_gate.cpp: the immortal realm's view of a stage tab. Closing the views ends their replays.
  void SoarGate(const std::string& tab);
  void CloseRealmViews() const;

  // stage_dialog.cpp
  void SelectMap(Map& stage);

  // idle_loop.cpp: starts the first fight of the chosen stage. False when the entry was refused.
  bool EnterFight();

  // sweep_panel.cpp. With `sure` the sweep waits for the panel's confirmation.
  void MoppingUp(bool sure);
  Sequence QuickClear(int passes);

  // one_key.cpp. Without `tip` the run is silent.
  void OneKeyCopy(bool tip);
  void OneKeyFam(bool tip);
  void OneKeyBOSS(bool tip);
  // Offers the refresh card of that type of stage, if the bag has one.
  void AutoEjectRefresh(int type);

 private:
  // start_battle.cpp
  void OnDisable() override;
  void RegisterFightView();
  void ChangeFightSpeed(int choice);
  DropScene SceneOf(const Map& stage) const;
  // The control of a row of the cave's settings page.
  static Node Setting(const std::string& path);

  // stage_tabs.cpp
  void RegisterTabs();
  void SelectNode(const std::string& name, int type);
  void RefreshList();
  void HideStageLists() const;

  // realm/soar_gate.cpp
  void RegisterRealm();

  // stage_dialog.cpp
  void RegisterStageDialog();
  // Closes the sweep and the purchase, which hold for one stage only.
  void DropOffers() const;
  void CloseStageDialog();
  void ConfirmStage();
  void OpenPurchase();

  // idle_loop.cpp
  bool Enter(Map& stage);
  void StartFight();
  void Win(const std::string& finishingSkill, FightLog& log);
  void ShowProgress() const;
  void RePlayer(FightLog log, bool won);
  Sequence PlayBack(FightLog log, bool won);
  Sequence NextFight();

  // sweep_panel.cpp
  void PressSweep();
  void ConfirmSweep(const SweepOffer& offer);
  void DropSweepOffer() const;
  // Settles so many fights, or refuses with a roll tip.
  std::optional<Spoils> MoppingUp_1(const SweepOffer& offer, int fights);

  // one_key.cpp
  void OneKeyMopping(int type, bool tip);
  void EndOneKey(int type);
  void UseRefreshCard(int type);

  FightView view_;
  // Runs the replay and the wait for the next fight, so that a new fight stops those and no sweep.
  Component* loop_ = nullptr;
  Map* entered_ = nullptr;                            // the stage being fought; the dialog may have chosen another
  std::vector<std::shared_ptr<Monster>> monsterlist;  // its waves that are still to be won
  bool ClearCopy = false;                             // its last wave was won
  std::map<std::string, std::string> lore_;           // by stage id, the descriptions that the dialog has replaced
};

}  // namespace biluo
