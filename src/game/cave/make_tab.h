// The cave's Make tab: making equipment, and the list of the eight main slots, which remaking, the god exchange and
// the suits each fill in turn.
#pragma once

#include "engine/component.h"

namespace biluo {

class MakeTab {
 public:
  explicit MakeTab(Component& cave) : cave_(cave) {}

  // Wires the list's suit buttons, once the tab is made.
  void RegisterSelection();
  // At every opening; the tab is wired afresh.
  void Open();

 private:
  Node node() const { return cave_.node(); }

  // make_tab.cpp
  void MakeEquipment();
  Sequence MakeEquipment(Dropdown level, Dropdown type, Dropdown material);
  void ComposeGems() const;
  void ComposeMat() const;
  void ArtifactChange() const;

  // selection_panel.cpp
  void CloseSelectEquipment(bool shown, bool withSuitTypes) const;
  void DecomposeButton(bool shown) const;
  void ReMake();
  void ListForRemaking();
  void AskToRemake(int slot);
  void MakeGod();
  void ListGodEquipment();
  void MakeSuit();
  // Lists the pieces for suits.
  void MakeSuit2();
  void ChooseSuitType(int type);
  void AskToMakeSuit(int slot);

  Component& cave_;  // which runs the making
  int suitType_ = 0;
};

}  // namespace biluo
