// The cave window: making, events, pets, settings and the About pages.
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"

namespace biluo {

struct MaterialShop;
struct SpecialPiece;

class Other : public Component, public Singleton<Other> {
 public:
  // other.cpp
  void Register();
  // "Make", "About", "Set", "Event", "Pet", "Fix" or "Farm"; anything else is "Make".
  void SelectNode(const std::string& tab);

  // recycling_panel.cpp. Recycle up to the level that the player chose, or, `automatic`, that the full bag recycles.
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

  // card_sweeps.cpp. Use up the bag's boss, dungeon and secret-realm cards without asking.
  void VBos();
  void Vcopy();
  void VSpe();

 private:
  // other.cpp
  void EventALL();
  void Transfer();
  void CloseTransfer() const;
  // The button of an entry of the Event tab.
  Button Entry(std::string_view name) const;
  // Shows the entry with this action.
  void Offer(std::string_view name, Action action) const;

  // settings_tab.cpp
  void RegisterSettings();
  void OpenSettings();
  void SetLogSwitch(bool on);
  void SetSVIP(bool on);
  void ConfirmSetting(const std::string& text);
  // The field of a row of the settings, for TypedCount of core/typed_count.h.
  InputField SettingField(std::string_view row) const;
  Toggle RemakeToggle(int number) const;
  void RegisterRemakeFilter() const;
  void SelectAll(bool on) const;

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

  // card_sweeps.cpp
  void QuickBOSS() const;
  void QuickCopy() const;
  void QuickSpe() const;

  // trader_panels.cpp
  void MagicStoneMan();
  void SuperBook();
  void OfferShop(const MaterialShop& shop, Action open);
  void RegisterStoneShop(int batch);
  void RegisterSuperBook(int batch);
  void OpenShop(const MaterialShop& shop, int batch, void (Other::*reopen)(int));
  void GemsMan();
  void RegisterGemsMan(int batch) const;
  // Fills the dropdown of one gem level.
  void AddDic(int level, int batch) const;

  // recyclers.cpp
  void RecoverySkillBook();
  void StoneMan();

  // make_tab.cpp
  void OpenMake();
  void MakeEquipment();
  Sequence MakeEquipment(Dropdown level, Dropdown type, Dropdown material);
  void ComposeGems() const;
  void ComposeMat() const;
  void ArtifactChange() const;

  // selection_panel.cpp: the list of the main slots, which remaking, god gear and suits fill in turn.
  void RegisterSelection();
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

  int selectC = 0;   // openings of the Set tab, and the confirmations shown there
  bool why = false;  // the Event tab offers something
  int suitType_ = 0;
};

}  // namespace biluo
