// A piece of equipment. In the bag it is held by an EquipmentPtr; a worn piece is a value in the player's slot, so
// wearing and taking off copy it, and an empty slot holds a blank piece. Making, valuing, blessing and selling a piece
// are functions of items/.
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

  // core/records/equipment.cpp: the stars as "★★★☆☆☆☆☆☆", which `qualityName` holds.
  static std::string StarText(int stars);
  void GetQualityName(int stars);
  int Stars() const;
  // "+5" for an intensified piece, else nothing.
  std::string NewName() const;
};

}  // namespace biluo
