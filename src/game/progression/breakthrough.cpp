// The realm breakthrough, which lets the player pass a level cap.
#include "game/progression/breakthrough.h"

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/battle/start_battle.h"
#include "game/core/level_caps.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/quality_color.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/progression/breakthrough_demands.h"

namespace biluo {
namespace {

constexpr float kKillsPerScorePoint = 10'000;

// Ordinary kills, fewer for each point that a score has above `par`, counted up to `mostScore`.
struct KillGoal {
  float base;
  // Null means that no score lowers the goal, which then stays at base.
  float BaseRole::*score = nullptr;
  float mostScore = std::numeric_limits<float>::infinity();
  float par = 0;

  // A score under par raises the goal: kDojoKills asks for 1,200,000 at 45, 800,000 at 85 and
  // 1,250,000 at 40.
  float For(const Player& player) const {
    return score ? base - kKillsPerScorePoint * (std::min(player.*score, mostScore) - par) : base;
  }
};

struct Material {
  std::string_view name;
  int count;
};
using Materials = std::array<Material, 3>;

// Kills are compared and never spent.
struct RealmStage {
  int level;
  std::string_view realm;
  KillGoal kills;
  float bossKills;
  Materials materials;
};

constexpr KillGoal kDojoKills{.base = 1'200'000, .score = &BaseRole::EndlessScore2, .par = 45};
constexpr KillGoal kEarlyTowerKills{2'700'000, &BaseRole::AnswerScore2, 120};
// The third value is mostScore, so the relief ends at 500 points and the goal never falls below
// 5,000,000.
constexpr KillGoal kTowerKills{10'000'000, &BaseRole::AnswerScore2, 500};
constexpr KillGoal kFullKills{10'000'000};
constexpr Materials kGoldStones = {{{"精金石", 1}, {"精金石", 1}, {"精金石", 1}}};
constexpr float kSealedBossKills = 6.888889e10f;
constexpr Materials kSealed = {{{"龙纹黑金", 9'999'999}, {"鸿蒙紫气", 9'999'999}, {"皇级宝石精华", 9'999'999}}};

// Rows are found by exact level, so level 60 matches none. The rebirth count plays no part in
// choosing a row; it selects the pill, the demands and the names.
constexpr RealmStage kStages[] = {
    {59, "筑基", {10'000}, 5, kGoldStones},
    {89, "结丹", {75'000}, 10, kGoldStones},
    {119, "元婴", kDojoKills, 2888, kGoldStones},
    {149, "化神", kEarlyTowerKills, 5200, {{{"小魔石", 1000}, {"天罚残页", 1000}, {"玄星石", 10}}}},
    {179, "炼虚", kTowerKills, 14'888, {{{"六级原石", 255}, {"重铸石", 1}, {"精金石", 255}}}},
    {209, "合体", kTowerKills, 23'000, {{{"阴阳玄龙丹", 1}, {"卷轴·九级速度", 1}, {"发光的石头", 1}}}},
    {239, "大乘", kTowerKills, 28'800, {{{"BOSS刷新卡", 10}, {"副本重置卡", 10}, {"秘境刷新卡", 10}}}},
    {255, "渡劫", kFullKills, 180'000, {{{"龙纹黑金", 33}, {"鸿蒙紫气", 66}, {"神级宝石精华", 1}}}},
    {299, "地仙", kFullKills, 680'000, {{{"龙纹黑金", 49}, {"鸿蒙紫气", 49}, {"皇级宝石精华", 7}}}},
    {349, "天仙", kFullKills, 2'330'000, {{{"龙珠盲盒", 10}, {"六星龙珠", 2}, {"帝级宝石精华", 7}}}},
    {399, "金仙", kFullKills, 6'660'000, {{{"龙珠盲盒", 7}, {"七星龙珠", 7}, {"真级宝石精华", 7}}}},
    {449, "玄仙", kFullKills, 8'880'000, {{{"龙珠盲盒", 7}, {"七星龙珠", 100}, {"蛮级宝石精华", 5}}}},
    {499, "仙王", kFullKills, 9'990'000, {{{"龙纹黑金", 10}, {"六星龙珠", 66}, {"蛮级宝石精华", 10}}}},
    {549, "仙帝", kFullKills, 12'000'000, {{{"龙纹黑金", 10}, {"传帮玉玺", 10}, {"蛮级宝石精华", 10}}}},
    {599, "超圣", kFullKills, 20'000'000, {{{"龙纹黑金", 12}, {"传帮玉玺", 100}, {"霸级宝石精华", 3}}}},
    {649, "绝圣", kFullKills, 30'000'000, {{{"龙纹黑金", 20}, {"传帮玉玺", 255}, {"霸级宝石精华", 6}}}},
    {699, "霸圣", kFullKills, 50'000'000, {{{"神器の碎片", 10'000}, {"燚焱炎火", 100}, {"天晶石", 100}}}},
    {749, "帝圣", kFullKills, kSealedBossKills, kSealed},
    {799, "神圣", kFullKills, kSealedBossKills, kSealed},
    {849, "神帝", kFullKills, kSealedBossKills, kSealed},
    {899, "至尊", kFullKills, kSealedBossKills, kSealed},
    {949, "主宰", kFullKills, kSealedBossKills, kSealed},
    {999, "天道", kFullKills, kSealedBossKills, kSealed}};

// By the rebirths before the breakthrough.
constexpr std::string_view kRebirthNames[] = {"一转", "二转", "三转", "四转", "五转", "六转", "七转"};
// The first breakthrough teaches technique 2, the second technique 4, and later ones none.
constexpr int kTechniquesTaught[] = {2, 4};

constexpr int kNoStageError = 26;

// The rebirth count is the first index tried in kBreakthroughPills, and a later pill also serves:
// with 3 rebirths the search starts at index 3 and moves up, so the lowest pill that qualifies is
// used. Null when none is held or the count lies past the table.
ItemPtr QualifyingPill(int rebirths) {
  for (int index = std::max(rebirths, 0); index < SizeOf(kBreakthroughPills); ++index) {
    if (ItemPtr pill = Bag().FindItem(kBreakthroughPills[index])) return pill;
  }
  return nullptr;
}

float Held(const Material& material) {
  const ItemPtr stack = Bag().FindItem(material.name);
  return stack ? stack->count : 0;
}

// Kills, boss kills and materials must all suffice at once. Each material is checked by itself,
// without adding up entries of the same name.
bool HasEnough(const Player& player, const RealmStage& stage) {
  const auto suffices = [](const Material& material) { return Held(material) >= static_cast<float>(material.count); };
  return player.killDogCount >= stage.kills.For(player) && player.killbosscount >= stage.bossKills &&
         std::ranges::all_of(stage.materials, suffices);
}

// The names are coloured when the bag has a stack of each to take the colour from.
void ShowShortage(const Player& player, const RealmStage& stage) {
  const auto inBag = [](std::string_view name) { return Bag().FindItem(name) != nullptr; };
  // The coloured lines dereference FindItem, so this check has to cover every name that `line`
  // receives: both kinds of kills and all three materials. One missing stack makes the whole text
  // plain.
  const bool coloured = inBag("魂魄") && inBag("魔核") && std::ranges::all_of(stage.materials, inBag, &Material::name);
  const auto line = [coloured](std::string_view name, const auto& held, const auto& needed) {
    return Cat("\n", coloured ? GetQualityColor(*Bag().FindItem(name)) : std::string(name), ":", held, "/", needed);
  };

  std::string text = Cat("突破至", stage.realm, "需要获得");
  // The goal comes from the same For as in HasEnough, so the player is shown the goal that was
  // tested.
  text += line("魂魄", ConvertNum3(player.killDogCount), ConvertNum3(stage.kills.For(player)));
  // The coloured text gives the boss kills as they are, while the plain one passes them through
  // ConvertNum3.
  text += coloured ? line("魔核", player.killbosscount, stage.bossKills)
                   : line("魔核", ConvertNum3(player.killbosscount), ConvertNum3(stage.bossKills));
  for (const Material& material : stage.materials) text += line(material.name, Held(material), material.count);
  if (!coloured) {
    ShowTipALL(text);
  } else if (MessageHost* const host = ActiveMessageHost()) {
    host->ShowTip(text, true);  // white, so that the coloured names stand out; no roll tip
  }
}

// One unit answers for a material that is listed three times, so its stack may run out on the way.
void TakeMaterials(const RealmStage& stage) {
  for (const Material& material : stage.materials) {
    // Asked again for each entry: with one 精金石 the first pass takes it and the next two find 0 and
    // skip, while a stack of five loses three.
    if (Held(material) >= static_cast<float>(material.count)) Bag().Remove(material.name, material.count);
  }
}

void EnterNextRealm(Player& player, const std::string& lead) {
  // Keeps the old count, which indexes the names and techniques: a player with 0 rebirths moves to
  // 1 and learns technique 2 under the first name.
  const int before = player.rb++;
  ShowTipALL(lead + "恭喜你突破成功");
  Canvas()["Other/Event"].Hide();
  if (HasIndex(kTechniquesTaught, before)) {
    Heart& technique = player.heart(kTechniquesTaught[before]);
    technique.use = true;
    ShowRollTip(Cat("突破成功，学会", kRebirthNames[before], "心法", technique.nickName));
  }
  ShowRollTip(HasIndex(kRebirthNames, before) ? Cat("突破成功，获得", kRebirthNames[before], "属性加成")
                                              : "突破成功，可继续升级");
  player.AddExp(player.maxExp, -1);
  StartBattle::instance->SetEquipmentLV();
}

}  // namespace

// The refusals all come before the first change, so a failed attempt costs nothing. A pill
// replaces the demands, the kills and the materials together, but the level must still be one of
// kStages.
bool BreakThrough(Player& player) {
  const int level = ToInt(player.level);
  const RealmStage* stage = FindIf(kStages, [level](const RealmStage& one) { return one.level == level; });
  if (!stage) {
    QuestionLog(kNoStageError, "暂未开放，敬请期待！");
    return false;
  }
  const int rb = player.rb;
  const ItemPtr pill = QualifyingPill(rb);
  // CheckBreakthroughDemands shows its own message, so nothing is added here.
  if (!pill && !CheckBreakthroughDemands(player)) return false;
  if (!pill && !HasEnough(player, *stage)) {
    ShowShortage(player, *stage);
    return false;
  }
  // Has to stay ahead of the payment, so that a count out of range spends no pill or materials.
  if (rb < Rebirth::Zero || rb > Rebirth::TwentyThree) return false;

  if (pill) {
    Bag().AddItem(pill, false, 1);
  } else {
    TakeMaterials(*stage);
  }
  EnterNextRealm(player, pill ? Cat("服用", GetQualityColor(*pill), "成功\n突破再无阻碍\n") : "");
  return true;
}

}  // namespace biluo
