// The new-server welfare: gifts by character level, each taken once for the life of the save and recorded by a short
// key in the player's list `lr`. The operator's notice switches the divine-gear materials on.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "game/core/refusal.h"
#include "game/items/trade.h"

namespace biluo {

struct BasePlayer;

// What the notice's activity section opens: 0 the exchange set and the upgrade gifts, 1 the exchange set alone, 2
// neither. A notice without that section opens neither.
int WelfareSwitchOf(const std::optional<std::string>& activitySection);

// A gift that its check allows: the key that records it, what it grants, which the bag accepts, and the tip once it is
// taken.
struct WelfareGift {
  std::string key;
  Trade grant;
  std::string tip;
};

// The gifts below level 60 ("59") and below level 90 ("89").
std::variant<Refusal, WelfareGift> CheckStarterGift(const BasePlayer& player, const std::string& key);
// The divine-gear exchange set, at levels 105 to 350.
std::variant<Refusal, WelfareGift> CheckExchangeSet(const BasePlayer& player, int welfareSwitch);
// The upgrade gift of that level, one of 150, 155, ..., 185, up to level 350.
std::variant<Refusal, WelfareGift> CheckUpgradeGift(const BasePlayer& player, int giftLevel, int welfareSwitch);
// For players of level 190 and above to whom few of the other gifts are open; by server area.
std::variant<Refusal, WelfareGift> CheckCompensation(const BasePlayer& player, int area, int newestArea);
// Grants the gift and records it as taken.
void TakeGift(BasePlayer& player, const WelfareGift& gift);

}  // namespace biluo
