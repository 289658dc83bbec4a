// The city boss's panel in the outer city: the day's fight on the fight view "NewLog", the ranking and the black
// market where its demon coins are spent.
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/sequence.h"
#include "game/bosses/city_boss.h"
#include "game/bosses/fight_log.h"

namespace biluo {

class CityBoss : public Component {
 public:
  std::optional<CityWolrdBoss> cwb;  // the last document read in this run

 private:
  void OnCreate() override;

  void StartFight();
  Sequence WaitOV();
  Sequence Rank();
  static void OpenBlackMarket();
  // Reads into `cwb`, which a failed read leaves as it was.
  Task<bool> Read();

  FightView view_;
  bool netError_ = false;  // a fight has ended in this run
};

}  // namespace biluo
