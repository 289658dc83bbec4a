// Obtaining and upgrading the hidden weapon, fashion, mount and magic weapon. Nothing here saves.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/items/trade.h"

namespace biluo {

struct BasePlayer;

struct SpecialPiece {
  std::string_view name;
  std::string_view entry;  // of its exchange on the Event tab; that of its upgrade ends in "LV"
  int slot;
  std::string_view firstMaterial;
  int firstPrice;
  std::string_view upgradeMaterial;
  void (*build)(BasePlayer& player, int level);
};

// What the first piece costs; nothing once the slot holds one.
std::optional<Goods> ExchangeCost(const SpecialPiece& kind);
// What the next upgrade costs; nothing for an empty slot and at the highest level.
std::optional<Goods> UpgradeCost(const SpecialPiece& kind);
// Each is false, with a tip, when the bag cannot pay.
bool ExchangeSpecialPiece(const SpecialPiece& kind);
bool UpgradeSpecialPiece(const SpecialPiece& kind);

// Above this level one upgrade of the magic weapon spends all the pearls that it can.
inline constexpr float kLastLevelOfSingleUpgrades = 260;

// How many of each of the four pearls the next upgrade takes. Nothing when none is on offer; the cap says so in a tip.
std::optional<int64_t> MagicWeaponCost();
bool HoldsPearls(int64_t each);
// Upgrades the magic weapon; false, with a tip, when pearls are short.
bool NewMethod3(int64_t pearlsEach);

}  // namespace biluo
