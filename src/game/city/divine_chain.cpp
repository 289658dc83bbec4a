/*
 * Raises a worn god piece along a chain of tier words held in its name. OfferChainStep finds the
 * step by that name, tests it against the set floors handed in and opens a question. On agreement
 * TakeStep looks at the slot again, pays, and puts a newly made piece in the old one's place.
 * CostOf and CostText serve both stages, so the price asked is the price taken. The step table is
 * static, so a pointer to a row stays valid while a question is open and also identifies the step.
 */
#include "game/city/divine_chain.h"

#include <array>
#include <cmath>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/cave/god_equipment.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/quality_color.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"
#include "game/items/equipment_generation.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

// The `to` word of a row is the `from` word of the next, so the rows must stay in order. The last
// word, 星澜, has no row of its own and so ends the chain.
constexpr std::array<ChainStep, 26> kChain = {{
    {"霸王", "咸鱼", 16, 360, 305, 20},   {"咸鱼", "天仙", 17, 370, 355, 30},   {"天仙", "金仙", 18, 380, 405, 40},
    {"金仙", "玄仙", 19, 390, 455, 50},   {"玄仙", "仙王", 20, 400, 505, 60},   {"仙王", "仙帝", 21, 410, 555, 90},
    {"仙帝", "超圣", 22, 420, 605, 110},  {"超圣", "绝圣", 23, 430, 655, 120},  {"绝圣", "霸圣", 24, 440, 705, 130},
    {"霸圣", "帝圣", 25, 450, 755, 140},  {"帝圣", "神圣", 26, 460, 805, 150},  {"神圣", "神帝", 27, 470, 855, 160},
    {"神帝", "至尊", 28, 480, 905, 170},  {"至尊", "主宰", 29, 490, 955, 180},  {"主宰", "天道", 30, 500, 999, 200},
    {"天道", "轮回", 31, 510, 1049, 210}, {"轮回", "往生", 32, 520, 1099, 220}, {"往生", "混沌", 33, 530, 1149, 230},
    {"混沌", "虚无", 34, 540, 1199, 240}, {"虚无", "远古", 35, 550, 1249, 250}, {"远古", "神魔", 36, 560, 1299, 260},
    {"神魔", "本源", 37, 570, 1349, 270}, {"本源", "神罚", 38, 580, 1399, 280}, {"神罚", "永恒", 39, 590, 1449, 290},
    {"永恒", "碧落", 40, 600, 1499, 300}, {"碧落", "星澜", 41, 610, 1549, 310},
}};
// A step may lead at most this far above the lowest worn piece.
constexpr int kLeadAboveLowest = 50;
constexpr int kChainReason = 1;
constexpr std::string_view kNote = "\n\n<color=#00ff00>装备中的宝石、强化、铭刻、神佑和套装\n全部100%继承</color>";

std::string CostText(const Trade& cost) {
  std::vector<std::string> parts;
  for (const Goods& goods : cost.pay) parts.push_back(Cat(ColoredName(goods.name), "*", ToLong(goods.amount)));
  return "消耗" + Join(parts, "+");
}

// Swaps only the first occurrence of the tier word and leaves the rest of the name as it was, so a
// name that already carries colour markup can be passed in. A name without the word comes back
// unchanged.
std::string Renamed(std::string name, const ChainStep& step) {
  if (const size_t at = name.find(step.from); at != std::string::npos) name.replace(at, step.from.size(), step.to);
  return name;
}

void TakeStep(int slot, const ChainStep& step, Action upgraded) {
  Equipment& worn = CurrentBasePlayer().equipmentlist[slot];
  if (StepOf(worn.nickName) != &step) return;  // the piece changed while the question was open
  const Trade cost = CostOf(step);
  // Both names are built before the replacement, because `worn` refers to the slot itself and
  // names the new piece afterwards.
  const std::string costText = CostText(cost), oldName = GetQualityColor(worn), newName = Renamed(oldName, step);
  // A non-empty result of Check is a refusal, and it must come before Apply so that nothing is
  // paid for a step that can't be taken.
  if (Bag().Check(cost)) return void(ShowTip(Cat(costText, "\n才能兑换", kNote)));
  Bag().Apply(cost);
  Equipment heir;
  CreateEquipment(heir, slot, step.tableLevel, "碧落银鲸", step.newLevel, true);
  SucceedGodPiece(worn, std::move(heir));
  SaveGame();
  ShowRollTip(Cat(costText, "\n成功将", oldName, "升级为", newName, kNote));
  ShowRollTipThenTip("升级成功，得到" + GetQualityColor(worn));
  upgraded();
}

}  // namespace

const ChainStep* StepOf(std::string_view pieceName) {
  return FindIf(kChain, [&](const ChainStep& step) { return Contains(pieceName, step.from); });
}

Trade CostOf(const ChainStep& step) {
  // Exponent 16 gives 1.61^16, about 2038: 2038 玄星石, 407 极冰石胆 and 5 龙纹黑金. From exponent 20 on the
  // last one becomes three times the exponent, so it jumps from 5 at 19 to 60 at 20.
  const float growth = std::pow(1.61f, static_cast<float>(step.costExponent));
  const auto stars = static_cast<int64_t>(growth);
  const int64_t blackGold = step.costExponent < 20 ? 5 : 3 * step.costExponent;
  return {.pay = {{"玄星石", stars}, {"极冰石胆", stars / 5}, {"龙纹黑金", blackGold}}, .reason = kChainReason};
}

// The two minimums are taken separately and may come from different pieces.
WornSetFloor ReadWornSet(const BasePlayer& player) {
  WornSetFloor set;
  for (int slot = 0; slot < Slot::kMainCount; ++slot) {
    const Equipment& piece = player.equipmentlist[slot];
    set.lowestBlessing = std::min(set.lowestBlessing, piece.organ);
    set.lowestLevel = std::min(set.lowestLevel, ToInt(piece.level));
  }
  return set;
}

void OfferChainStep(int slot, WornSetFloor set, Action upgraded) {
  const Equipment& worn = CurrentBasePlayer().equipmentlist[slot];
  const ChainStep* step = StepOf(worn.nickName);
  if (step == nullptr) return void(ShowTip("该装备无法升级"));
  if (set.lowestBlessing < step->blessingNeeded) {
    return void(ShowTip(Cat("所有装备的神佑等级都大于等于", step->blessingNeeded)));
  }
  // For the step to level 355 the lowest piece must have at least level 305: a lead of 50 passes
  // and 51 is refused.
  if (step->newLevel - set.lowestLevel > kLeadAboveLowest) {
    return void(ShowTip("必须穿戴一套低等级的神装才能进阶更高等级的神装"));
  }
  const std::string oldName = GetQualityColor(worn);
  ShowConfirm(Cat(CostText(CostOf(*step)), "\n将", oldName, "升级为", Renamed(oldName, *step), kNote),
              [slot, step, upgraded = std::move(upgraded)] { TakeStep(slot, *step, upgraded); });
}

}  // namespace biluo
