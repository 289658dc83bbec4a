// The bonus collections of the outer city: slots opened once, for good, each adding a step to a multiplier of the
// attributes (core/collection_bonus.h). Three are paid with a material; the spirit infusion with spirit stones, on
// eight pieces of a high enough level.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/core/records/xian_jie_att.h"

namespace biluo {

struct BasePlayer;
struct Player;

struct ItemCollection {
  std::string_view panel;     // also its door in the city
  std::string_view material;  // the bag item that pays
  int firstPrice, priceStep;  // slot i costs firstPrice + priceStep * i
  int bonusPercent;           // of each open slot
  // Of the question, after the price: the material, what is opened, and what it brings.
  std::string_view question;
  std::string_view opened;  // "开启" or "收服"
  std::string_view kind;    // "圣器"…
};

extern const ItemCollection kRelics, kHolyAttire, kWarSouls;

// The slots' states in the player's immortal record.
std::span<int> SlotsOf(const ItemCollection& collection, XianJieAtt& owned);
int SlotPrice(const ItemCollection& collection, int slot);
// Such as "当前圣器总加成：攻击+6%".
std::string CollectionSummary(const ItemCollection& collection, const XianJieAtt& owned);
std::string OpeningQuestion(const ItemCollection& collection, int slot);
// Pays and opens the slot, or says why not. Saves with an upload.
bool OpenCollectionSlot(BasePlayer& player, const ItemCollection& collection, int slot);

inline constexpr int kInfusionSlots = 26;
int InfusionPrice(int slot);
// Each of the eight pieces of the set must be of at least this level.
float InfusionLevel(int slot);
// Infuses the slot, or shows what it lacks after the row's title. Saves with an upload.
bool Infuse(Player& player, int slot, std::string_view rowTitle);

}  // namespace biluo
