// The battlefield's panel of the activity window: the way into its stages, the food sweep and the merit shop.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "game/activities/battlefield.h"

namespace biluo {

class BattleOfXY : public Component, public Singleton<BattleOfXY> {
 public:
  // Once, when the activity window first builds its menu.
  void Init();
  void UpdateScore();
  void EnterFight();
  // Offers the won stage's sweep, with the bag's foods.
  void MoppingUp();
  void SelectAllToggle(bool state);
  void StartMoppingup();
  void FightShop();
  void NewMethod(const MeritGood& good);

  std::string target;  // the stage that the offered sweep targets

 private:
  std::vector<Node> FoodSlots() const;
  void AskToExchange(const MeritGood& good);
};

}  // namespace biluo
