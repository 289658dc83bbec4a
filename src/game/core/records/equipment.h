// A piece of equipment. In the bag it is held by an EquipmentPtr; a worn piece is a value in the player's slot, so
// wearing and taking off copy it, and an empty slot holds a blank piece.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/records/base_item.h"
#include "game/core/records/item.h"

namespace biluo {

// A piece's `madeType`, and its index among the worn pieces and the hole lists.
struct Slot {
  enum : int {
    Ring,
    Amulet,
    Weapon,
    Necklace,
    Trousers,
    Clothes,
    Helmet,
    Shoes,
    Fashion,
    Mount,
    Artifact,
    HiddenWeapon
  };
  static constexpr int kMainCount = 8;
  static constexpr int kWithHolesCount = 12;
  static constexpr int kCount = 13;
};

inline constexpr int kMostStars = 9;
// Values of a piece's `ad`.
inline constexpr int kAttackSuit = 0, kDefenceSuit = 1;

struct Equipment;
using EquipmentPtr = std::shared_ptr<Equipment>;

struct Equipment : BaseItem, std::enable_shared_from_this<Equipment> {
  Equipment() = default;

  DERIVED_RECORD(Equipment, BaseItem);
  FIELD(std::string, madein);       // the maker's name
  FIELD(bool, playerMade);          // unused
  FIELD(std::string, qualityName);  // nine characters of ★ and ☆
  FIELD(float, durability, 100);    // unused
  FIELD(float, sellingPrice, 100);
  FIELD(float, buyPrice);        // unused
  FIELD(float, holeCount);       // unused
  FIELD(int, suit);              // suit level; 0 for none
  FIELD(int, ad, kDefenceSuit);  // suit kind
  FIELD(int, organ);             // blessing level
  FIELD(int, inscriptionMax, 100);
  FIELD(int, awaken);     // unused
  FIELD(int, echanting);  // unused
  FIELD(int, HuanHua);    // unused

  int slot() const { return ToInt(madeType); }
  bool IsWorn() const { return use && !id.empty(); }
  bool IsMain() const { return slot() >= 0 && slot() < Slot::kMainCount; }
  bool HasHoles() const { return slot() >= 0 && slot() < Slot::kWithHolesCount; }
  bool IsGod() const { return nickName.find("の") != std::string::npos; }
  // What a panel keeps between presses. It shares a bag piece, and points at the player's slot for a worn one.
  EquipmentPtr Handle() { return EquipmentPtr(weak_from_this().lock(), this); }

  // items/equipment_generation.cpp
  // Fills a blank piece; below level 10 it stays blank. `stars` is -1 for a roll, or else given with `qualityFactor`.
  void CreatEquipment(int slotNumber, int atLevel, const std::string& maker, int grade, bool god, int stars = -1,
                      float qualityFactor = 0);
  // Fills a blank piece with fixed stats and puts a copy into the bag. `maker` 0 signs it with the player's name.
  void Customized(int slotNumber, int atLevel, int maker, bool asSuit = false);
  // Draws the affixes to keep, as columns of the equipment table.
  static void AssignAtt(bool attackSlot, std::vector<int>& idle, std::vector<int>& stats, std::vector<int>& points,
                        bool god);
  static void ReduceListElement(std::vector<int>& entries, int removals);
  // Sets a stat to the value times the quality, first replacing a quality that is out of bounds.
  void Monitor(float& stat, float value);

  // items/equipment_power.cpp
  static std::string StarText(int stars);
  void GetQualityName(int stars);
  int Stars() const;
  void GetCe(ItemState state);
  void GetGemCe(std::string_view gemName, float value);
  // "+5" for an intensified piece, else nothing.
  std::string NewName() const;
  // The bonus of this piece's blessing, and that of a resonance level.
  float GetOrgan() const;
  static float GetAdder(int resonance);

  // Each opens its panel in items/ for this piece. A panel's state and its inner steps belong to the panel.
  void Intensify();
  void Inlay();
  void Inscription();
  // Recomputes the intensified stats, then the player's. Defined with the intensify rules, in items/.
  void IntensifyFinish();

  // The three blessing upgrades, in items/. `sure` 1 asks first; `possible` is cleared when the piece cannot be
  // blessed.
  void UpgradeE(int sure, bool& possible);
  void Awaken(int sure, bool& possible);
  void Enchanting(int sure, bool& possible);

  // Selling, in items/.
  void Recovery(bool report, bool save);
  // The stones that one blessing level is worth.
  static int64_t ReduceStone(int blessing);
};

}  // namespace biluo
