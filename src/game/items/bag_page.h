// The bag's page and the detail view: what the player sees of the session's bag. What they show (the tab, the page,
// the entry in the detail view) is kept here, out of the bag; the page observes the bag and closes the detail view
// when a stack is used up.
#pragma once

#include "engine/component.h"
#include "game/core/records/equipment.h"
#include "game/core/records/item.h"

namespace biluo {

class BagPage : public Component, public Singleton<BagPage> {
 public:
  BagPage();
  ~BagPage() override;

  // bag_page.cpp
  void Register();
  void OpenKnapsack(bool isEquipment, int bigtype, int paging);
  // Brings the open tab up to date, if the page is on screen.
  void Redraw();

  // detail_view.cpp. Shows the item if there is one, else the piece; for a worn piece pass its Handle().
  // `onlyGetText` fills the comparison column instead, and `view` is a preview without actions.
  void ShowEquipment(bool open, EquipmentPtr piece, ItemPtr item, ItemState state, bool onlyGetText = false,
                     bool view = false);
  void CloseDetail() { ShowEquipment(false, nullptr, nullptr, ItemState::Knapsack); }

  int page = 1;
  bool _isEquipment = false;
  int _bigtype = 0;
  // What the detail view shows.
  ItemPtr lockItem;
  EquipmentPtr lockEquipment;

 private:
  int observing_ = 0;
};

// Throws when the main scene is not up.
BagPage& BagView();

}  // namespace biluo
