// The quick menu's two uses of the bag's food: eating it, and reckoning what it earns on the battlefield.
#include <cmath>

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/knapsack.h"
#include "game/progression/attributes.h"
#include "game/ui/drag_ui.h"

namespace biluo {
namespace {

constexpr float kFoodLevel = 20;
constexpr float kNearlyFull = 1500;  // missing energy that is not worth a meal
constexpr int kEatingReason = 95;
constexpr int kMeritPerSoul = 70;
constexpr char kNoFoodTip[] = "没有食物或者食物已经上锁";

// A unit's energy: the amount, times a value of the player if one is named.
struct QuickFood {
  std::string_view name;
  float amount;
  float BaseRole::*times = nullptr;
};
constexpr QuickFood kQuickFoods[] = {{"牛排", 57600},
                                     {"烧鸡", 28800},
                                     {"煎饼", 14400},
                                     {"炒面", 7200},
                                     {"汉堡", 3600},
                                     {"面包", 1800},
                                     {"青椒肉丝", 43201, &BaseRole::excessenergy},
                                     {"咖喱饭", 28801, &BaseRole::excessenergy},
                                     {"蛋炒饭", 14401, &BaseRole::excessenergy},
                                     {"鱼香肉丝", 0.5f, &BaseRole::maxenergy}};

struct FoodStack {
  ItemPtr stack;
  float energy;  // of one unit
};

// The bag's stacks of those foods that pass the test, from the lowest quality up.
std::vector<FoodStack> FoodInBag(const Player& player, bool (*counts)(const Item&)) {
  std::vector<FoodStack> foods;
  for (const ItemPtr& stack : Bag().itemList) {
    const QuickFood* food = FindIf(kQuickFoods, [&](const QuickFood& entry) { return entry.name == stack->nickName; });
    if (!food || !counts(*stack)) continue;
    foods.push_back({stack, std::trunc(food->times ? player.*food->times * food->amount : food->amount)});
  }
  SortBy(foods, [](const FoodStack& food) { return food.stack->quality; });
  return foods;
}

struct Meal {
  float energy = 0;
  std::vector<ItemPtr> stacks;
  std::vector<int> units;
};

// The richest food first, and never more than is missing.
Meal PlanMeal(const Player& player, float missing) {
  auto foods =
      FoodInBag(player, [](const Item& item) { return item.IsFood() && item.level == kFoodLevel && !item.lockItem; });
  SortBy(foods, [](const FoodStack& food) { return food.energy; });
  std::ranges::reverse(foods);

  Meal meal;
  for (const auto& [stack, energy] : foods) {
    int units = 0;
    for (; energy > 0 && missing >= std::max(energy, kNearlyFull) && units < ToInt(stack->count); ++units) {
      meal.energy += energy;
      missing -= energy;
    }
    if (units == 0) continue;
    meal.stacks.push_back(stack);
    meal.units.push_back(units);
  }
  return meal;
}

std::string Describe(const Meal& meal) {
  std::string text = "消耗\n";
  for (size_t index = 0; index < meal.stacks.size(); ++index) {
    text += Cat(GetQualityColor(*meal.stacks[index]), "*", meal.units[index], "\n");
  }
  return Cat(text, "可恢复", meal.energy, "点精力");
}

}  // namespace

float DragUI::QuickEatSure1(bool sure) {
  Player& player = CurrentPlayer();
  const float missing = player.maxenergy - player.energy;
  if (missing < kNearlyFull) {
    ShowRollTip("精力马上就回复满了再等等吧");
    return 0;
  }
  const Meal meal = PlanMeal(player, missing);
  const auto eat = [meal] { QuickEatSure(CurrentPlayer(), meal.energy, meal.stacks, meal.units); };
  if (sure) {
    // With nothing to eat the player still confirms, and is told that the meal, such as it was, is over.
    ShowConfirm(meal.stacks.empty() ? kNoFoodTip : Describe(meal), eat);
  } else {
    eat();
  }
  return meal.energy;
}

// While the player thought it over, energy has come back by itself and a sweep may have eaten the food.
void DragUI::QuickEatSure(Player& player, float sum, const std::vector<ItemPtr>& stacks,
                          const std::vector<int>& units) {
  Trade meal{.reason = kEatingReason};
  for (size_t index = 0; index < stacks.size(); ++index)
    meal.pay.emplace_back(stacks[index]->nickName, units.at(index));
  if (Bag().Check(meal)) return void(ShowTip(kNoFoodTip));
  Bag().Apply(meal);
  player.energy = std::min(player.energy + sum, player.maxenergy);
  SaveGame();
  CalculateBaseAttribute(player);
  RedrawTopBar(true);
  Bag().Redraw();
  ShowTip("自动恢复精力完成");
}

void DragUI::FightScore() {
  const Player& player = CurrentPlayer();
  std::string text = "以下为襄阳活动战功和精力的转换计算：";
  double locked = 0, unlocked = 0;
  for (const auto& [stack, each] :
       FoodInBag(player, [](const Item& item) { return Contains(item.introduce, "恢复精力"); })) {
    const double energy = std::trunc(each * stack->count);
    (stack->lockItem ? locked : unlocked) += energy;
    text += Cat("\n", GetQualityColor(*stack), ToLong(stack->count), "个恢复精力<color=red>", ConvertNum2(energy),
                "</color>");
  }

  const int cost = std::max(60 - player.speBattleCry, 25);
  text += Cat("\n当前精力上限：", ConvertNum2(player.maxenergy), "\n当前精力恢复：", player.excessenergy,
              "每秒\n单个魂魄消耗精力：", cost, "\n单个魂魄所得战功：", kMeritPerSoul);
  const auto appendTotals = [&](std::string_view what, const auto& worth) {
    text += Cat("\n上锁食物总", what, "：", ConvertNum2(worth(locked)), "\n非上锁食物总", what, "：",
                ConvertNum2(worth(unlocked)), "\n全部食物总", what, "：", ConvertNum2(worth(locked + unlocked)));
  };
  const auto souls = [cost](double energy) { return std::trunc(energy / cost); };
  appendTotals("精力", std::identity());
  appendTotals("魂魄", souls);
  appendTotals("战功", [&](double energy) { return souls(energy) * kMeritPerSoul; });

  const Node panel = Canvas()["DragPanel/FsPanle"];
  panel.text("Text").Set(text + "\n粽子、饺子不参与此活动");
  panel.Show();
}

}  // namespace biluo
