// The partner bag's screen: seven tabs of 42 cells, the detail views of a stack and of a piece, sorting, and the
// settings of dismantling and power comparison.
#pragma once

#include <string>

#include "engine/component.h"
#include "game/core/records/partner_items.h"

namespace biluo {

class PartnerBagPanel : public Component {
 public:
  // Wires the bag and its detail views; once, at the window's set-up.
  void Init(const Node& window);
  void OpenBag(const std::string& tab);
  // Lists the current tab again, after something outside the bag changed it.
  void Refresh() { OpenBag(curSelect_); }
  // The detail of a piece: `bodyIndex` is the worn slot, or -1 for a piece in the bag.
  void ShowPiece(const Equipment2& piece, int bodyIndex);

 private:
  void OpenEquipment();
  void ShowItem(const Item2& stack);
  void ToggleFavourite();
  void UseItem();
  void OpenEnhancement();
  void TurnPage(bool forward);
  void ToggleSortPanel();
  void ChooseSort(int sort);
  void ToggleSettings();
  void ToggleContrast();
  void Changed();  // redraws after a change of the bag, and saves
  Node Cell(int index) const;

  Node window_;
  std::string curSelect_ = "Equipment";
  int itemStart_ = 0, equipmentStart_ = 0;
  Item2 curItem_;
  Equipment2 curE_;
};

}  // namespace biluo
