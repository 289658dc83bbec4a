// The pet window, a tab of the cave: the cultivated pet, summoning with the pet list, body tempering and assist slots.
#pragma once

#include <string_view>

#include "engine/component.h"

namespace biluo {

class Pet : public Component {
 public:
  // cultivation_panel.cpp. Gives the cultivated pet one level if it is due and redraws its page; `jump` also opens it.
  void UpdatePetUI(bool save, bool jump);

 private:
  static constexpr int kNoPet = -2;

  // pet.cpp
  void OnCreate() override;
  void OpenPanel(std::string_view name) const;

  // cultivation_panel.cpp
  // Opens the page on the commander; `tip` also offers to feed.
  void EaPetFignt(bool tip);
  void FeedCultivatedPet();
  void DrawCultivatedPet() const;

  // summon_panel.cpp
  void WireSummoning();
  void PetCall();
  void GetPet(int count);
  void OfferBulkSummon();
  // Summons so many batches of the largest size.
  Sequence waitSuoha(int batches);

  // list_panel.cpp
  void WireList();
  void UpdatePetBag(bool toTop);
  void ViewPet(int row, int pet) const;
  // Offers to make it the commander.
  void FightPet(int pet);
  void AppointCommander(int pet);
  void PetLevelUP(int pet);
  void QuickLevelUP(int pet);
  void OneKeyLevelUP();
  void ShowNewLevels();
  // After a batch of steps: the bonus, the page with its save, then the list.
  void ShowBatchLevels();

  // tempering_panel.cpp
  void WireTempering();
  void PetBody();
  // Counts, stores and shows the available pet food.
  int GetPetMaxLevelChip() const;
  void UpgradeLT(int entry);
  // Buys one level and shows it; false when it was refused.
  bool NewMethod(int entry);
  // Buys one level without drawing it, so that a batch draws once.
  bool BuyTempering(int entry);
  void ShowTempering();
  void UpdateLianTi() const;

  int reState = kNoPet;  // whose level-up button was pressed last: a second press offers the quick level-up
};

}  // namespace biluo
