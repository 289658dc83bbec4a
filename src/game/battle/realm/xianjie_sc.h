// The immortal realm's six dungeons, on the node "Fight".
#pragma once

#include <vector>

#include "game/battle/realm/realm_replay.h"
#include "game/battle/realm/realm_tables.h"

namespace biluo {

class XianjieSc : public RealmReplay {
 public:
  XianjieSc() : RealmReplay("XianjieFightLog", "[仙界]") {}

  // For a player who starts the game below the dungeons' level, it leaves their panel locked.
  void Register();
  // Fights the next floor of dungeon 1 to 6, and goes on from there while the player wins.
  void AttackCopy(int dungeon);

 private:
  void AfterWin() override { AttackCopy(state); }
  void ShowProgress() const;

  int state = 1;  // the dungeon being fought
  DungeonFloors floors_;
};

}  // namespace biluo
