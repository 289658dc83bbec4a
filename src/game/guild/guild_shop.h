// The guild shop: ten goods for contribution. The quota grows with the level of the boss last killed and follows
// the player's standing; the price falls with the guild's level.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "game/core/records/gang.h"
#include "game/core/refusal.h"

namespace biluo {

struct BasePlayer;

struct ShopGood {
  int index;  // its place on the shelf and in LogSetting.buylog
  std::string_view nick;
  int limitCount;  // the base quota
  int price;       // contribution per unit bought
};

extern const std::array<ShopGood, 10> kShopGoods;

// The item that a unit of the good grants, and how many of it.
struct ShopGrant {
  std::string_view item;
  int count;
};
ShopGrant GrantOf(const ShopGood& good);

// The boss level that the shop counts: the last kill's, or the live one's before the first kill.
int ShopBossLevel(const Gang& gang);

struct ShopBonus {
  float moreCount;  // the quota's factor
  float fa;         // the price's factor
};
ShopBonus BossBonus(int bossLevel, int guildLevel);

// How many of a good the bag holds; nothing without a stack.
using BagCount = std::function<std::optional<int64_t>(std::string_view)>;
// The carry limits.
std::optional<Refusal> CheckShopOpen(const BasePlayer& player, const BagCount& bagCount);

// A claimed guild-boss kill gives every good its full quota again.
void ResetShopBuy(BasePlayer& player);

// Sets the player's quota factor `abd` for this guild level, and returns the level from which the boss rounds count.
int UpdateQuotaFactor(BasePlayer& player, int guildLevel);
// Units the player may still buy.
int RemainingQuota(const BasePlayer& player, const ShopGood& good, const ShopBonus& bonus);

// A purchase of `units` (0 buys the whole quota), checked before anything is taken.
struct ShopPurchase {
  int units = 0;
  float cost = 0;
  int granted = 0;  // of the granted item, the member tier's bonus included
  std::string_view tierBonus;
};
// Either the purchase or why not.
std::variant<Refusal, ShopPurchase> CheckPurchase(const BasePlayer& player, const ShopGood& good,
                                                  const ShopBonus& bonus, int units);
void ChargePurchase(BasePlayer& player, const ShopGood& good, const ShopPurchase& purchase);

}  // namespace biluo
