/*
 * Turns food into kills and war merit, and prices and sells what that merit buys. A sweep takes
 * the foods in the order given, adds up the energy eaten, divides it by the guild-dependent price
 * of a kill and credits the player directly, merit going to `activity.fff`. The shop works on the
 * same balance: the offers are computed from the player's state, then each purchase is checked and
 * applied in two separate calls. Nothing here saves the game or redraws the screen; the caller
 * does both.
 */
#include "game/activities/battlefield.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/containers.h"
#include "engine/numbers.h"
#include "game/core/item_factory.h"
#include "game/core/load_config.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr int kBattlefieldStage = 5, kSweepTarget = 5;
constexpr std::array kPayingTargets = {"5070230", "5070231", "5070232"};
constexpr float kGoldPerKill = 420, kExperiencePerKill = 5400, kMeritPerKill = 70;
constexpr int kFoodReason = 195, kGoodReason = 196;

// Of a const player or not.
template <typename Owner>
auto& AllowanceOf(Owner& player, int herb) {
  // The table holds pointers, so the result refers to the player's own counter and can be
  // decremented through it. For a const player the pointers are const too. A herb outside 1 to 5
  // makes `at` throw.
  const std::array allowances = {&player.mo.lv1, &player.mo.lv2, &player.mo.lv3, &player.mo.lv4, &player.mo.lv5};
  return *allowances.at(herb - 1);
}

// The food's energy: a fixed amount, a multiple of the player's regeneration, or a share of the ceiling.
struct SweepFood {
  std::string_view name;
  float fixed = 0, perRegeneration = 0, ofCeiling = 0;
};
// A row fills one of the three figures, by position: fixed, then regeneration, then share.
// `FoodEnergy` tests the last two first and falls back to the fixed one.
constexpr std::array<SweepFood, 10> kFoods = {{{"煎饼", 14'400},
                                               {"青椒肉丝", 0, 43'201},
                                               {"炒面", 7200},
                                               {"面包", 1800},
                                               {"鱼香肉丝", 0, 0, 0.5f},
                                               {"汉堡", 3600},
                                               {"牛排", 57'600},
                                               {"咖喱饭", 0, 28'801},
                                               {"烧鸡", 28'800},
                                               {"蛋炒饭", 0, 14'401}}};

// Each level takes 1 off the price up to level 35, so levels 35 to 52 all pay 25. Any level above
// 52 counts as 10 and pays 50.
constexpr int kFullPrice = 60, kMostCryDiscount = 35, kLastCryLevel = 52, kCryBeyondTheTable = 10;

constexpr float kEssenceStep = 15'600'000, kEssenceBase = 52'000'000;
constexpr std::array<std::string_view, 4> kEssences = {"力量の本质", "生命の本质", "身法の本质", "耐力の本质"};
struct Herb {
  std::string_view name;
  float price;
};
constexpr std::array<Herb, 5> kHerbs = {{{"落葵", 14'945'000'000.f},
                                         {"佩兰", 44'835'000'000.f},
                                         {"风藤", 74'725'000'000.f},
                                         {"蝉衣", 104'615'000'000.f},
                                         {"莲心", 120'000'000'000.f}}};
constexpr int kHerbCount = 49;
constexpr float kMasteredHerb = 0.99f;

}  // namespace

float FoodEnergy(const BasePlayer& player, std::string_view food) {
  const SweepFood* known = FindIf(kFoods, [&](const SweepFood& entry) { return entry.name == food; });
  if (!known) return 0;
  if (known->perRegeneration > 0) return std::trunc(known->perRegeneration * player.excessenergy);
  if (known->ofCeiling > 0) return std::trunc(known->ofCeiling * player.maxenergy);
  return known->fixed;
}

int KillPrice(int battleCry) {
  const int level = battleCry > kLastCryLevel ? kCryBeyondTheTable : battleCry;
  return kFullPrice - std::min(level, kMostCryDiscount);
}

// An empty or unreadable entry becomes 0 and is then raised to the minimum, so it sweeps with 1e9.
double SweepBudget(std::string_view typed) {
  return std::clamp(ParseDouble(typed).value_or(0), kLeastSweepEnergy, kMostSweepEnergy);
}

std::string SweepTarget(const BasePlayer& player, std::string* targetName) {
  std::string target;
  // The loop has no early exit, so a later won stage overwrites an earlier one. `addcount` above 0
  // is what counts as won.
  for (const Map& stage : Tables().map) {
    if (stage.plant != std::to_string(kSweepTarget)) continue;
    const LogCopy* record = FindIf(player.logCopy, [&](const LogCopy& entry) { return entry.id == stage.id; });
    if (!record || !(record->addcount > 0)) continue;
    target = stage.id;
    if (targetName) *targetName = stage.nickName;
  }
  return target;
}

std::vector<ItemPtr> SweepFoods() {
  std::vector<ItemPtr> foods;
  for (const ItemPtr& item : Bag().itemList) {
    if (item->IsFood()) foods.push_back(item);
  }
  // This order decides what is consumed first: the panel fills its slots in it and `Sweep` eats in
  // it. Locked foods are still in the list.
  SortBy(foods, [](const ItemPtr& food) { return food->quality; });
  return foods;
}

SweepResult Sweep(Player& player, const std::vector<ItemPtr>& foods, double budget, std::string_view targetId) {
  float remaining = static_cast<float>(budget), total = 0;
  for (const ItemPtr& food : foods) {
    const float energy = FoodEnergy(player, food->nickName);
    // A food that the sweep does not know gives nothing, and is not eaten.
    if (!(energy > 0)) continue;
    // Whole units only. With 1e9 left and a food of 57,600, up to 17,361 units fit.
    int64_t eaten = ToLong(std::trunc(remaining / energy));
    // A stack smaller than that is eaten up, and the rest of the budget passes to the next food.
    if (static_cast<float>(food->count) < static_cast<float>(eaten)) eaten = ToLong(std::trunc(food->count));
    remaining -= energy * static_cast<float>(eaten);
    if (eaten >= 1 && remaining >= 0) {
      Bag().Take(food, eaten, kFoodReason);
      total += energy * static_cast<float>(eaten);
    }
  }

  // Kills are paid from the energy really eaten, not from the budget, and a remainder too small
  // for one kill is lost. For example, 1,000 units at 57,600 give 57,600,000 energy; at the full
  // price of 60 that is 960,000 kills.
  SweepResult result{.kills = ToLong(std::trunc(total / static_cast<float>(KillPrice(player.speBattleCry)))),
                     .energyLeft = remaining};
  // Other targets still add to the kill count, but leave gold, experience and merit at 0. For
  // 960,000 kills on a paying target the merit is 67,200,000.
  if (Has(kPayingTargets, targetId)) {
    const auto kills = static_cast<float>(result.kills);
    result.gold = kGoldPerKill * kills;
    result.experience = kExperiencePerKill * kills;
    result.merit = kMeritPerKill * kills;
  }
  player.AddKillCount(result.kills, false);
  player.AddExp(result.experience, 197);
  player.AddGold(result.gold, 198);
  player.activity.fff += result.merit;
  return result;
}

std::vector<MeritGood> MeritGoods(const Player& player) {
  std::vector<MeritGood> goods = {{"技能·复活青炎", 188'880'000}};
  // Essences in the bag count like used ones, so hoarding them does not keep the price down. With
  // 3 used and 2 held, the next costs 5 × 15,600,000 + 52,000,000 = 130,000,000.
  for (int essence = 0; essence < SizeOf(kEssences); ++essence) {
    const auto held = static_cast<float>(Bag().Count(kEssences[essence]));
    goods.push_back({.name = std::string(kEssences[essence]),
                     .price = (static_cast<float>(UsedEssence(player, essence)) + held) * kEssenceStep + kEssenceBase,
                     .essence = essence});
  }
  // Stage 0 is offered the pills, and stages 1 to 5 the one herb of their own stage. At any other
  // stage neither is on offer.
  const int stage = player.mo.jinmai;
  if (stage == 0) {
    goods.insert(goods.end(),
                 {{"10颗阴阳玄龙丹", 24'990'000}, {"50颗阴阳玄龙丹", 122'400'000}, {"阴阳玄龙丹", 2'550'000}});
  } else if (stage >= 1 && stage <= SizeOf(kHerbs)) {
    const Herb& herb = kHerbs[stage - 1];
    goods.push_back({.name = std::string(herb.name), .price = herb.price, .count = kHerbCount, .herb = stage});
  }
  if (player.lxc < kMasteredHerb) goods.push_back({"龙腥草", 486'000'000});
  if (player.smh < kMasteredHerb) goods.push_back({"碎灭花", 486'000'000});
  goods.insert(goods.end(), {{"神行の散", 28'880'000}, {"七星龙珠", 1'008'611'000.f}});
  return goods;
}

int& HerbAllowance(Player& player, int herb) { return AllowanceOf(player, herb); }

int HerbAllowance(const Player& player, int herb) { return AllowanceOf(player, herb); }

// Changes nothing on the player or in the bag, so a refusal needs no undoing. The price must be
// strictly below the balance: merit equal to the price is refused. The item returned is the one to
// hand to `ApplyMeritPurchase`.
std::variant<Refusal, ItemPtr> CheckMeritPurchase(const Player& player, const MeritGood& good) {
  if (good.herb && HerbAllowance(player, good.herb) <= 0)
    return Refusal{.text = "当前购买数量已经足够突破,请先突破后再来"};
  if (!(good.price < player.activity.fff)) return Refusal{.text = "战功不足"};
  ItemPtr item = NewItem(good.name);
  if (!item) return Refusal{.text = "数据库中无此物品\n请联系GM或者群主", .rolls = true, .dialog = false};
  if (auto refusal = Bag().Check(Trade{.get = {{good.name, good.count}}})) return *std::move(refusal);
  return item;
}

// Checks nothing itself, so `CheckMeritPurchase` must have passed on the same state just before.
// The allowance counts purchases, not pieces: one purchase of 49 herbs lowers it by 1.
void ApplyMeritPurchase(Player& player, const MeritGood& good, const ItemPtr& item) {
  player.activity.fff -= good.price;
  Bag().Give({item, good.count, kGoodReason});
  Bag().Lock(good.name);
  if (good.herb) --HerbAllowance(player, good.herb);
}

// The order must match `kEssences`, since both are read with the same index.
int UsedEssence(const Player& player, int essence) {
  const std::array used = {player.strongOrigin, player.heathOrigin, player.bodyOrigin, player.enduranceOrigin};
  return used.at(essence);
}

int EssenceCap(const BasePlayer& player) { return player.level >= 470 ? 160 : player.level >= 370 ? 130 : 100; }

}  // namespace biluo
