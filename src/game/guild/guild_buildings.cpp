/*
 * Holds the table of guild buildings and works out a building's level, cost, info text and upgrade
 * from its row. Each row carries a pointer to its level field in GangBuild, so the same few
 * functions serve them all and a new building needs no code of its own unless its figures are of a
 * new kind. An upgrade takes the cost from UpgradeCost, passes it to CheckUpgrade and, when
 * nothing is refused, gives the same cost to ApplyUpgrade on the same document.
 */
#include "game/guild/guild_buildings.h"

#include <algorithm>
#include <cmath>

#include "engine/strings.h"
#include "game/core/number_format.h"
#include "game/guild/guild_document.h"

namespace biluo {
namespace {

using Figures = Building::Figures;

constexpr float kGoldUnit = 1e12f;  // one 兆, in which every cost is counted

// The bonus grows in proportion to the level: with 1.5 per level, level 3 gives 4.5 and the next
// level 6.
std::string Figure(const Building& building, int level) { return Cat(static_cast<float>(level) * building.perLevel); }

std::string FiguresText(const Building& building, int level) {
  switch (building.figures) {
    case Figures::MemberLimit:
      return Cat("\n当前总人数为：", MemberLimit(level), "\n下级总人数为：", MemberLimit(level + 1));
    case Figures::TreasuryCap:
      return Cat("\n当前金库可存放", ConvertNum2(TreasuryCap(level)), "金币\n下级可存放：",
                 ConvertNum2(TreasuryCap(level + 1)), "金币");
    case Figures::None:
      return "";
    case Figures::HitPoints:
      return Cat("\n当前加成：", Figure(building, level), "\n下级生命加成：", Figure(building, level + 1), "%");
    case Figures::Plain:
      return Cat("\n当前加成：", Figure(building, level), "\n下级加成：", Figure(building, level + 1));
    // Percent leaves the switch for the return below it, the one place that uses the row's own
    // `current` words.
    case Figures::Percent:
      break;
  }
  return Cat(building.current, Figure(building, level), "%\n下级加成：", Figure(building, level + 1), "%");
}

}  // namespace

// Rows that stop after the description take the defaults of Building, a Percent figure of 1 per
// level, so Hitrate at level 7 shows 7%.
const std::array<Building, 17> kBuildings = {{
    {"Level", &GangBuild::Level, 2, "其他建筑等级不可超过帮会等级。", Figures::MemberLimit},
    {"Gold", &GangBuild::Gold, 1.61f,
     "金库，捐献的金币都会放在这里，但是不能超过上限，金库的资金用于提升帮会和其他建筑的等级。", Figures::TreasuryCap},
    {"Shop", &GangBuild::Shop, 1.61f, "商店会产出珍贵的道具，等级越高东西越多也就越珍贵", Figures::None},
    {"Attack", &GangBuild::Attack, 1.61f, "攻击，可提升成员的基础物理攻击，每级5%", Figures::Percent, 5},
    {"Defence", &GangBuild::Defence, 1.61f, "防御，可提升成员的基础物理防御，每级5%", Figures::Percent, 5,
     "\n当前防御加成："},
    {"HP", &GangBuild::HP, 1.61f, "生命，可提升成员的生命上限，每级5%", Figures::HitPoints, 5},
    {"Money", &GangBuild::Money, 1.61f, "金币，可提升成员获取金币的收益，每级25%", Figures::Percent, 25},
    {"Hitrate", &GangBuild::Hitrate, 1.61f, "命中，可提升成员的命中概率，每级1%，角色的总命中率上限为95%"},
    {"Dodge", &GangBuild::Dodge, 1.61f, "闪避，可提升成员的闪避概率，每级1%，角色的总闪避率上限为95%"},
    {"Crit", &GangBuild::Crit, 1.61f, "暴击，可提升成员的暴击概率，每级1%，角色的总暴击率上限为95%"},
    {"Exp", &GangBuild::EXP, 1.61f, "经验，可提升成员获取经验的收益，每级15%", Figures::Percent, 15},
    {"Reduce", &GangBuild::Reduce, 1.61f, "减伤，可提升成员的减免伤害，每级1.5%", Figures::Percent, 1.5f},
    {"CritValue", &GangBuild::CritValue, 1.61f, "暴伤，可提升成员的暴击伤害，每级10%", Figures::Percent, 10},
    {"FinalValue", &GangBuild::FinalValue, 1.61f, "最终，可提升成员的最终伤害，每级5%", Figures::Percent, 5},
    {"NoDie", &GangBuild::NoDie, 1.61f,
     "不死，可提升成员的不死之身技能触发概率，每级1%，此加成不受技能本身的限制且无上限"},
    {"GreenFire", &GangBuild::GreenFire, 1.61f,
     "青炎，可提升成员的复活青炎技能触发概率，每级1%，此加成不受技能本身的限制且无上限"},
    {"BattleCry", &GangBuild::BattleCry, 1.61f, "战吼，可降低襄阳活动的精力消耗，每级降低1点精力消耗，无上限",
     Figures::Plain},
}};

// The name must match exactly; an unknown one gives null. The pointer leads into the constant
// table, so it stays valid.
const Building* FindBuilding(std::string_view button) {
  const auto found = std::ranges::find(kBuildings, button, &Building::button);
  return found == kBuildings.end() ? nullptr : &*found;
}

bool IsGuildLevel(const Building& building) { return building.level == &GangBuild::Level; }

int LevelOf(const Gang& gang, const Building& building) { return gang.gangBuild.*building.level; }

// The exponent is the present level, not the next one: a guild at level 10 pays 2^10 = 1024 兆 for
// level 11, and at level 0 the cost is one unit whatever the base.
double UpgradeCost(const Building& building, const Gang& gang) {
  return std::pow(building.costBase, static_cast<float>(LevelOf(gang, building))) * kGoldUnit;
}

std::string BuildingText(const Building& building, const Gang& gang) {
  const int level = LevelOf(gang, building);
  return Cat(building.description, "\n\n\n当前等级：", level, FiguresText(building, level),
             "\n升级需要:", ConvertNum2(UpgradeCost(building, gang)),
             "金币\n帮会资金:", ConvertNum2(gang.gangGoldCurrent), "金币");
}

// The treasury is tested first, so a master who fails both tests sees the treasury's refusal. A
// cost equal to the treasury passes.
std::optional<Refusal> CheckUpgrade(const Gang& gang, const Building& building, double cost) {
  if (cost > gang.gangGoldCurrent) {
    return Refusal{.name = std::string(kTreasury), .text = "金库资金不足", .rolls = true, .dialog = false};
  }
  // The guild level is exempt because it would be compared with itself and could never rise. With
  // the guild at level 5, a shop at 4 may go to 5, and a shop at 5 is refused.
  if (!IsGuildLevel(building) && LevelOf(gang, building) >= gang.gangBuild.Level) {
    return Refusal{.text = "其他建筑不可高于帮会等级", .rolls = true, .dialog = false};
  }
  return std::nullopt;
}

// Checks nothing itself, so CheckUpgrade must have passed. The stored member limit and treasury
// cap keep their old values until RefreshDerivedValues runs.
void ApplyUpgrade(Gang& gang, const Building& building, double cost) {
  int& level = gang.gangBuild.*building.level;
  level = SaturatingAdd(level, 1);
  gang.gangGoldCurrent -= cost;
}

}  // namespace biluo
