// The outer city's panel on which surplus currency is invested for nobility ranks.
#pragma once

#include "engine/component.h"
#include "game/progression/nobility_ranks.h"

namespace biluo {

class Nobility : public Component {
 public:
  // Shows one track.
  void OpenNow(NobilityTrack track);

 private:
  void OnCreate() override;

  // The buttons, which ask first.
  void InvestmentGold();
  void InvestmentYB();
  void InvestmentMB();
  // Each takes what is held at the moment of the answer.
  void InvestAllGold();
  void InvestAllYB();
  void InvestAllMB();
};

}  // namespace biluo
