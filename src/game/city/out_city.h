// The outer city, on the node "Fight/OutCity": a hub of doors to the panels of "Fight/CityPanel". Its operations are
// defined by topic, in the files named below.
#pragma once

#include <string_view>

#include "engine/component.h"

namespace biluo {

class OutCity : public Component, public Singleton<OutCity> {
 public:
  // out_city.cpp
  // The tower's door: shows the city, or the text that says what it asks.
  void Enter();
  void EnterOutCity();
  // Shows the city panel with only `panel` of it, after the work that the panel needs first.
  void OpenCity(std::string_view panel);

 private:
  // out_city.cpp
  void OnCreate() override;
  void WireDoor(std::string_view door, Action open);

  // city_pages.cpp: the hall of fame and the divine beast.
  void FillHallOfFame();
  void WorshipAt(int seat);
  void ShowVipScore();

  // artifact_panel.cpp
  void WireArtifacts();
  void ShowArtifacts();

  // dragon_panel.cpp
  void WireDragon();
  // Dims the balls until the dragon is summoned.
  void PrepareDragon();
  Sequence CallDragon();
  void OpenDragShop();

  // forge_panel.cpp
  void WireForge();
  // The gem panel for one level, 13 to 20.
  void GemChange(int level);
  // Builds the divine-equipment panel from the worn set.
  void UpEquipment();

  Node fight;  // every panel path of the city is under it
};

}  // namespace biluo
