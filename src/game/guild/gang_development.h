// The buildings tab, "Role/Gang/Build": one building at a time, its upgrade by a master, and the donation panel.
#pragma once

#include "engine/component.h"
#include "game/guild/guild_buildings.h"

namespace biluo {

class GangDevelopment : public Component, public Singleton<GangDevelopment> {
 public:
  // Shows the selected building of the window's document.
  void UseText();

 private:
  void OnCreate() override;
  void OnEnable() override { UseText(); }

  void Select(const Building& building);
  void UpgradeEvent();
  Sequence Upload(const Building* building, double cost);

  void DonateEvent();
  void DonateSure(int units);
  void Confirmed(int units);
  Sequence GiftReduce(int units, float gold);

  const Building* select = &kBuildings.front();
  bool nogold = false;  // once an upgrade was refused, none is tried until the game is started again
  double upgradeGold = 0;
};

}  // namespace biluo
