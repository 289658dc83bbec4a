// What each usable item does: a table from its name to its effect.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/containers.h"
#include "game/core/records/item.h"
#include "game/items/trade.h"

namespace biluo {

// One use of a stack, as its effect sees it.
struct ItemUse {
  ItemPtr item;
  int64_t held = 0;  // before the use
  int asked = 0;     // the units to use
  int used = 0;      // taken so far; while an effect is applied, its own are among them
  std::string successText = "";
  bool alwaysShowText = false;  // otherwise the text closes only a use of one unit
  ItemPtr prize = nullptr;      // drawn by the check, for the effect to grant
};

struct ItemEffect {
  enum class Kind {
    PerUnit,
    Single,  // takes one unit, whatever was asked
    Batch,   // takes all the units at once, and is applied once
  };

  Kind kind = Kind::PerUnit;
  // Asked before every taking. A refusal shows its own message, and ends the use.
  std::function<bool(ItemUse&)> allowed = [](ItemUse&) { return true; };
  std::function<void(ItemUse&)> apply;
  // The units after the first are taken before they are asked, as a book that is learnt by then refuses its copy.
  bool asksAfterTaking = false;
};

using ItemEffects = Dictionary<ItemEffect>;

// Opened by the bag itself, outside the table.
inline constexpr std::string_view kTycoonPack = "神壕礼包";

const ItemEffects& AllItemEffects();
bool HasItemEffect(std::string_view nickName);

// The families, each in a file of its own.
void AddConsumableEffects(ItemEffects& effects);
void AddBookEffects(ItemEffects& effects);
void AddTreasureEffects(ItemEffects& effects);
void AddResetEffects(ItemEffects& effects);
void AddIdentityEffects(ItemEffects& effects);
void AddGiftPackEffects(ItemEffects& effects);

// For checks: each is true when all is well, and otherwise tells the player.
bool Require(bool condition, const std::string& tip);
bool RequireQuietly(bool condition, const std::string& rollTip);
bool CanReceive(const std::vector<Goods>& goods);

}  // namespace biluo
