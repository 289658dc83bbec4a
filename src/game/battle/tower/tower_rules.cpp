/*
 * Makes the monsters of the tower and holds the rules for moving through it: how far a win leads,
 * which floor a combat power earns, when a full stack forbids fighting, and what a temple boss
 * pays. `GetMonster` reckons a monster from its floor and the player; the temple bosses are such
 * monsters under other names and levels. `HHReward` is the one that changes the player's log and
 * gives items.
 */
#include "game/battle/tower/tower_rules.h"

#include <array>
#include <cmath>

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/battle/tower/tower_fight.h"
#include "game/core/item_factory.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/table.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

constexpr float kLastGentleFloor = 350'000;
constexpr int kLastDodgeableFloor = 5'000'000;
constexpr float kLastUncappedLevel = 400;

struct TempleBoss {
  float floor;       // whose monster lends it its strength
  const char* name;  // in the reward notice
};
// The order counts: a boss's place here is also its row in "BOSSTEXT" and its level less
// `kFirstBossLevel`.
constexpr TempleBoss kTempleBosses[kTempleBossCount] = {
    {500, "奥特鳗"},  {800, "打浆鼬"}, {1100, "藻雷貔"}, {1400, "股瓢"},  {1700, "瑙蚕"},
    {2000, "非珠牛"}, {2400, "河蟹"},  {2800, "朵猫猫"}, {3200, "叁鹿"},  {3600, "楼猪"},
    {4100, "鲨鳖"},   {4600, "蛊鸽"},  {5100, "菊花蚕"}, {5600, "鹳狸猿"}};

// A sweep by combat power reaches the floor of the first rung whose power it passes.
struct TowerRung {
  float powerAbove;
  int floor;
};
constexpr TowerRung kTowerRungs[] = {
    {2e11f, 62000},   {1.95e11f, 61000}, {1.9e11f, 60000}, {1.85e11f, 59000}, {1.8e11f, 58000}, {1.75e11f, 57000},
    {1.7e11f, 56000}, {1.65e11f, 55000}, {1.6e11f, 54000}, {1.55e11f, 53000}, {1.5e11f, 52000}, {1.45e11f, 51000},
    {1.4e11f, 50000}, {1.35e11f, 49000}, {1.3e11f, 48000}, {1.25e11f, 47000}, {1.2e11f, 46000}, {1.15e11f, 45000},
    {1.1e11f, 44000}, {1.05e11f, 43000}, {1e11f, 42000},   {9.5e10f, 41000},  {9e10f, 40000},   {8.5e10f, 39000},
    {8e10f, 38000},   {7.5e10f, 37000},  {7e10f, 36000},   {6.5e10f, 35000},  {6e10f, 34000},   {5.5e10f, 33000},
    {5e10f, 32000},   {4.5e10f, 29000},  {4e10f, 26000},   {3.5e10f, 23000},  {3e10f, 20000},   {2.5e10f, 17000},
    {2e10f, 13000},   {1.5e10f, 10000},  {1e10f, 7000},    {9.5e9f, 6600},    {9e9f, 6200},     {8.5e9f, 5800},
    {8e9f, 5400},     {7.5e9f, 5000},    {7e9f, 4600},     {6.5e9f, 4200},    {6e9f, 3800},     {5.5e9f, 3400},
    {5e9f, 3000},     {4.5e9f, 2800},    {4e9f, 2400},     {3.5e9f, 2000},    {3e9f, 1700},     {2.5e9f, 1500},
    {2e9f, 1300},     {1.5e9f, 1100},    {1e9f, 900},      {9e8f, 800},       {8e8f, 700},      {7e8f, 600},
    {6e8f, 500},      {5e8f, 400},       {4e8f, 300},      {3e8f, 200}};

// The share of a figure that a herb leaves to the monster; never quite nothing.
float LeftBy(float herb) { return 1 - (herb > 0.998f ? 0.9995f : herb); }

}  // namespace

// Line breaks are cut first, or they would end up in the names between the "#" signs.
TowerBestiary::TowerBestiary() : namelist(Split(Replace(LoadText("OutFieldName"), "\r\n", ""), "#")) {}

Monster TowerBestiary::GetMonster(float floor, const BasePlayer& player) const {
  const bool steep = floor > kLastGentleFloor;
  // Past 350,000 the growth itself grows: floor 400,000 counts as (50,000 / 50,000 + 1) * 1.1 *
  // 400,000 = 880,000 for life, and twelve times that for attack.
  const float growth = steep ? ((floor - kLastGentleFloor) / 50'000 + 1) * 1.1f * floor : floor;
  const float hardness = steep ? 1.61f : 1, evasion = steep ? 233.f : 1;

  Monster monster;
  monster.level = floor;
  // The names repeat in a cycle: with 10 of them, floor 23 gets the one at index 3. A negative
  // floor is taken as 0, since a negative index would make `at` throw.
  monster.nickName = namelist.at(ToInt(std::fmod(std::max(floor, 0.f), static_cast<float>(namelist.size()))));
  monster.hp = monster.maxHp = (floor * 0.0015f + 1) * (growth * 1e10f);
  monster.attack = (steep ? growth * 12 : growth) * 100'000;
  monster.hitRate = floor * 34'000 * hardness;
  monster.crit = floor * 500;
  monster.defence = floor * floor * 486 * hardness;
  // A herb of 0.3 leaves the monster 70% of this figure; one above 0.998 leaves 0.05%.
  monster.critRisistance = evasion * (floor * 50 * LeftBy(player.lxc));
  monster.dodge = evasion * (floor * 6'300 * LeftBy(player.smh));
  // Goes by the player's own floor, not the monster's, so it strengthens the temple bosses too.
  if (player.sky > kLastDodgeableFloor) monster.hitRate *= 1'000;
  return monster;
}

std::vector<Monster> TowerBestiary::TempleBosses(const BasePlayer& player) const {
  const Table texts("BOSSTEXT", {.rowSeparator = '+'});
  std::vector<Monster> bosses;
  for (int index = 0; index < SizeOf(kTempleBosses); ++index) {
    // The reference holds for this pass; the next `emplace_back` may move the bosses.
    Monster& boss = bosses.emplace_back(GetMonster(kTempleBosses[index].floor, player));
    const TableRow row = texts.Row(index);
    boss.nickName = row.Text(0);
    boss.introduce = row.Text(1);
    boss.level = static_cast<float>(kFirstBossLevel + index);
  }
  return bosses;
}

int FloorAfterWin(int floor) {
  // The step depends on the floor just won: 1,000 leads to 1,005, and that to 1,106.
  return SaturatingAdd(floor, floor <= 1'000 ? 5 : floor <= 10'000 ? 101 : floor <= 1'000'000 ? 501 : 10'001);
}

std::optional<int> FloorEarnedBy(float power) {
  const TowerRung* rung = FindIf(kTowerRungs, [&](const TowerRung& entry) { return power > entry.powerAbove; });
  if (!rung) return std::nullopt;
  return rung->floor;
}

int SweepThreshold(int floor) { return floor <= 70'000 ? 30 : 42; }

std::optional<Refusal> HoldingCapRefusal(const BasePlayer& player) {
  const int cap = player.mo.Armb <= 5'000 ? 30'000 : player.mo.Armb <= 10'000 ? 50'000 : 80'000;
  const ItemPtr stack = Bag().FindItem("青椒肉丝");
  // A refusal needs a stack, a count above the cap and a level above 400. With `Armb` at 7,000 the
  // cap is 50,000, so 50,000 pass and 50,001 do not.
  if (!stack || stack->count <= static_cast<float>(cap) || player.level <= kLastUncappedLevel) return std::nullopt;
  return Refusal{.name = stack->nickName, .text = Cat(GetQualityColor(*stack), "数量超过", cap, "，不能继续战斗")};
}

std::string HHReward(BasePlayer& player, int level) {
  // `hh` notes a beaten level once, even when its reward was paid before; `hhr` notes the paid
  // ones and bars a second payment.
  if (!Has(player.log.hh, level)) player.log.hh.push_back(level);
  if (Has(player.log.hhr, level)) return "今日已经领取过奖励";
  player.log.hhr.push_back(level);
  Bag().Give({NewItem("玄星石"), 20});
  Bag().Give({NewItem("极冰石胆"), 5});
  // A level outside the table leaves the name empty in the notice instead of reading past the end.
  const int index = level - kFirstBossLevel;
  ShowRollTip(Cat("击败了Lv.", level, HasIndex(kTempleBosses, index) ? kTempleBosses[index].name : "",
                  "获得了<color=green>玄星石</color>*<color=green>极冰石胆</color>*"));
  return "获得了<color=green>玄星石</color>*20<color=green>极冰石胆</color>*5";
}

TowerOdds OddsAgainst(const BasePlayer& player, const Monster& monster) {
  // The monster's chance to hit, reckoned with the same arguments as in the fight; the player's
  // dodge is what it leaves of the scale.
  const float struck = TowerHitChance(monster.hitRate, player.dodge, player.speDodge);
  return {ChanceText(TowerHitChance(player.hitRate, monster.dodge, player.speHitrate)),
          ChanceText(TowerCritChance(player.crit, monster.critRisistance, player.speCrit)),
          ChanceText(CappedChance(kChanceScale - struck))};
}

}  // namespace biluo
