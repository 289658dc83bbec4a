// The new-server welfare: gifts by character level, each taken once for the life of the save and recorded by a short
// key in the player's list `lr`. The operator's notice switches the divine-gear materials on.
#pragma once

#include <optional>
#include <string>

namespace biluo {

struct Player;

// What the notice's activity section opens: 0 the exchange set and the upgrade gifts, 1 the exchange set alone, 2
// neither. A notice without that section opens neither.
int WelfareSwitchOf(const std::optional<std::string>& activitySection);

struct WelfareGift {
  std::string tip;
  bool taken = false;
};

// The gifts below level 60 ("59") and below level 90 ("89").
WelfareGift TakeStarterGift(Player& player, const std::string& key);
// The divine-gear exchange set, at levels 105 to 350.
WelfareGift TakeExchangeSet(Player& player, int welfareSwitch);
// The upgrade gift of that level, one of 150, 155, ..., 185, up to level 350.
WelfareGift TakeUpgradeGift(Player& player, int giftLevel, int welfareSwitch);
// For players of level 190 and above to whom few of the other gifts are open; by server area.
WelfareGift TakeCompensation(Player& player, int area, int newestArea);

}  // namespace biluo
