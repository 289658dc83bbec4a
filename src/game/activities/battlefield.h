// The battlefield event: its stages, the food sweep that turns food into kills and war merit, and the merit shop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/core/records/item.h"
#include "game/core/refusal.h"

namespace biluo {

struct BasePlayer;
struct Player;

inline constexpr float kBattlefieldLevel = 105;
inline constexpr double kLeastSweepEnergy = 1e9, kMostSweepEnergy = 8e10;

// Energy of one unit of the food in the sweep; 0 for a food that the sweep does not know.
float FoodEnergy(const BasePlayer& player, std::string_view food);
// The energy that one kill costs, by the guild's battle-cry level.
int KillPrice(int battleCry);
// The typed energy budget, held within its bounds; what is not a number counts as none.
double SweepBudget(std::string_view typed);
// The id of the last won stage that the sweep can target, in table order; empty when none is won.
std::string SweepTarget(const BasePlayer& player, std::string* targetName = nullptr);
// The bag's foods, plainest first.
std::vector<ItemPtr> SweepFoods();

struct SweepResult {
  int64_t kills = 0;
  float gold = 0, experience = 0, merit = 0;  // before the player's multipliers
  double energyLeft = 0;
};
// Eats the foods in order until the budget is spent and pays the kills, in gold, experience and war merit.
SweepResult Sweep(Player& player, const std::vector<ItemPtr>& foods, double budget, std::string_view targetId);

struct MeritGood {
  std::string name;
  float price = 0;
  int count = 1;
  int herb = 0;      // 1 to 5 for the meridian herbs, whose purchases are limited
  int essence = -1;  // 0 to 3 for the four essences, whose use is shown
};
// What the merit shop offers the player now, in shop order.
std::vector<MeritGood> MeritGoods(const Player& player);
// The purchases of the herb still allowed.
int& HerbAllowance(Player& player, int herb);
int HerbAllowance(const Player& player, int herb);
// The good that the player may buy now, or why not.
std::variant<Refusal, ItemPtr> CheckMeritPurchase(const Player& player, const MeritGood& good);
// Pays its merit, and puts the good in the bag, locked.
void ApplyMeritPurchase(Player& player, const MeritGood& good, const ItemPtr& item);
// The essence levels already used, and how many the player's level allows.
int UsedEssence(const Player& player, int essence);
int EssenceCap(const BasePlayer& player);

}  // namespace biluo
