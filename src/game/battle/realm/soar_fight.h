// The immortal realm's stages and bosses, on the node "Fight/SoarPanel".
#pragma once

#include <string>

#include "game/battle/realm/realm_replay.h"

namespace biluo {

class SoarFight : public RealmReplay, public Singleton<SoarFight> {
 public:
  SoarFight() : RealmReplay("SoarFightLog", "") {}

  // Shows the list of the tab "NormalLevel" or "BOSS".
  void Open(const std::string& tab);
  void StartFight(const Monster& opponent);
  // The daily sweep of the whole realm.
  void ClearSoar();

  std::string nowsele = "NormalLevel";  // the tab to which a fight belongs

 private:
  void OnCreate() override;
};

}  // namespace biluo
