// The cave window: its tabs, which it opens; the Event tab, with its entries for the special pieces and the quick
// upgrade; the recycling rows of the Make tab. The Make and Set tabs and the Event tab's other entries have files of
// their own.
#pragma once

#include <string>

#include "engine/component.h"
#include "game/cave/event_tab.h"
#include "game/cave/make_tab.h"
#include "game/cave/settings_tab.h"

namespace biluo {

struct SpecialPiece;

class Other : public Component, public Singleton<Other> {
 public:
  // other.cpp
  void Register();
  // "Make", "About", "Set", "Event", "Pet", "Fix" or "Farm"; anything else is "Make".
  void SelectNode(const std::string& tab);

  // recycling_panel.cpp. Recycle up to the level that the player chose. The bag calls them when it is full.
  void ClearGems(bool automatic);
  void ClearEquipment(bool automatic);

  // special_offers.cpp. With `offer` each puts its entry on the Event tab; without, it acts at once if it can.
  // Exchange materials for the first hidden weapon, fashion and mount.
  void HeadWeap_1(bool offer);
  void FunctionCoat_1(bool offer);
  void Mounts_1(bool offer);
  // Upgrade those three, and the magic weapon.
  void HeadWeap_2(bool offer);
  void FuctionCoat_2(bool offer);
  void Mounts_2(bool offer);
  void MagicWeaponLV(bool offer);

  // quick_upgrade.cpp. Repeat those upgrades; QuickQuick is a short, silent run.
  void Quick(bool offer);
  void QuickQuick();

 private:
  // other.cpp
  void RegisterAbout() const;
  void EventALL();
  void Transfer();
  void CloseTransfer() const;

  // recycling_panel.cpp
  void RegisterRecycling();
  void ShowRecyclingChoices() const;
  // The gem level that the dropdown shows.
  int GetDropLV(int fallback) const;

  // special_offers.cpp
  void OfferExchange(const SpecialPiece& kind, bool offer);
  void OfferUpgrade(const SpecialPiece& kind, bool offer);

  // quick_upgrade.cpp
  // The quick upgrade.
  void NewMethod12();
  void OfferUpgrades();
  void QuickOrgan();
  // The one-key blessing.
  void NewMethod11();

  EventTab events_;
  SettingsTab settings_{*this};
  MakeTab make_{*this};
};

}  // namespace biluo
