/*
 * Works out the chance, the cost and the result of an enhancement attempt, with the texts and
 * checks around it. The panel gets its list from BlessingChoices, tests a pick with
 * CheckChooseBlessing and the stacks with CheckEnhance, and then calls Enhance, which spends them
 * and writes the new level into the partner's strongList. GetPerson serves both the displayed rate
 * and the attempt. Enhance repeats none of the checks, so they must come first, and the panel
 * saves after it.
 */
#include "game/partner/partner_enhancement.h"

#include <algorithm>

#include "engine/containers.h"
#include "engine/numbers.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/core/load_config.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_colors.h"
#include "game/partner/partner_record.h"
#include "game/partner/partner_tables.h"

namespace biluo {
namespace {

constexpr char kStone[] = "50101";
constexpr char kBlessingKind[] = "祝福材料";
constexpr int kProtectedFrom = 12;  // a failure from this level on may lose one
constexpr int kMostChoices = 12;
constexpr int kCertain = 10000;

bool OneOf(const std::string& id, std::initializer_list<const char*> ids) {
  return std::ranges::any_of(ids, [&](const char* each) { return id == each; });
}
bool IsEarthStone(const std::string& id) { return OneOf(id, {"50108", "50109", "50110"}); }
bool IsLevelStone(const std::string& id) { return OneOf(id, {"50111", "50112", "50113", "50114", "50115", "50116"}); }

// Reads the first stack with that id and gives 0 when there is none, so callers need no null
// check.
int64_t Held(const PartnerBag& bag, const std::string& id) {
  const Item2* stack = FindIf(bag.itemlist, [&](const Item2& each) { return each.id == id; });
  return stack ? stack->count : 0;
}

// An id missing from the item table is shown as it is.
std::string ColouredName(const std::string& id) {
  const std::optional<Item2> item = Tables().GetItem(id);
  return item ? GetQualityColor(*item) : id;
}

// Whether the slot's level lets the item be offered.
bool Offered(const Item2& item, int level) {
  // Levels from 25 on admit 50117 and 50110, from 20 on 50118, 20 to 24 50109, and 15 to 19 50108.
  // A level stone is offered only below its useMax: with 15 it appears at level 14 but not at 15.
  // Other ids, such as 50107, pass at every level.
  if (OneOf(item.id, {"50117", "50110"}) && level <= 24) return false;
  if (item.id == "50118" && level <= 19) return false;
  if (item.id == "50109" && (level < 20 || level > 24)) return false;
  if (item.id == "50108" && (level < 15 || level > 19)) return false;
  return !(IsLevelStone(item.id) && level >= item.useMax);
}

}  // namespace

// Most of the listed items replace the table's chance whatever the level; 50107 adds to it, so a
// base of 2000 becomes 3500, shown as 35.00%. A level without a row has a base of 0.
int GetPerson(int level, const std::string& blessId) {
  const std::optional<TableRow> row = StrengthenRow(level);
  const int base = row ? row->Int(1) : 0;
  if (OneOf(blessId, {"50108", "50109"})) return 300;
  if (OneOf(blessId, {"50110", "50111", "50112", "50113", "50114", "50115", "50116", "50117"})) return kCertain;
  if (blessId == "50118") return 5000;
  if (blessId == "50107") return base + 1500;
  return base;
}

std::string EnhancePanelText(const PartnerBag& bag, const PlayerCopy& partner, const Equipment2& piece, int slot,
                             const std::optional<Item2>& blessing) {
  const int level = partner.strongList.at(slot);
  const int rate = GetPerson(level, blessing ? blessing->id : "");
  return Cat("<color=yellow>需要强化的装备:</color>", GetQualityColor(piece),
             "<color=yellow>\n装备目前强化等级:</color>", level, "<color=yellow>\n强化必要材料:1/</color>",
             Held(bag, kStone), "<color=yellow>\n使用祝福道具:</color>", blessing ? GetQualityColor(*blessing) : "无",
             "<color=yellow>\n强化成功率:</color>", Fixed(static_cast<double>(rate) / 100, 2), "%");
}

std::string EnhanceRuleText(const PlayerCopy& partner, int slot) {
  // Uses the same limit as Enhance, so the warning appears at exactly the levels where a failure
  // can cost one.
  if (partner.strongList.at(slot) < kProtectedFrom) return "角色80级以上可以强化装备\n使装备的基础属性增加";
  return Cat("<color=red>强化等级>=12时\n失败有", partner.log.equipReduce, "%概率会掉1级</color>");
}

// Keeps the bag's order, so when more than twelve stacks qualify the later ones are left out. The
// result holds copies, which later changes of the bag do not touch.
std::vector<Item2> BlessingChoices(const PartnerBag& bag, int level) {
  std::vector<Item2> choices;
  for (const Item2& stack : bag.itemlist) {
    if (stack.smallType == kBlessingKind && Offered(stack, level) && SizeOf(choices) < kMostChoices) {
      choices.push_back(stack);
    }
  }
  return choices;
}

// The level bands of 50108, 50109, 50110, 50117 and 50118 repeat those in Offered, here with a
// reason for the player. Change both places together.
std::optional<Refusal> CheckChooseBlessing(const Item2& item, int level) {
  const std::string name = GetQualityColor(item);
  if ((item.id == "50110" && level <= 24) || (item.id == "50108" && (level < 15 || level > 19)) ||
      (item.id == "50109" && (level < 20 || level > 24))) {
    return Refusal{.text = name + item.introduce};
  }
  if (item.id == "50117" && level < 25) return Refusal{.text = name + "十分稀有，建议在强化等级>=25使用"};
  if (item.id == "50118" && level < 20) return Refusal{.text = name + "十分稀有，建议在强化等级>=20使用"};
  if (IsLevelStone(item.id) && level > item.useMax) {
    return Refusal{.text = Cat("当前装备的强化等级已经超过", name, "道具的效果")};
  }
  return std::nullopt;
}

std::optional<Refusal> CheckEnhance(const PartnerBag& bag, const std::string& blessId) {
  // The stone is tested first, so its message wins when both are lacking.
  if (Held(bag, kStone) < 1) return Refusal{.text = "缺少强化必要材料" + ColouredName(kStone)};
  if (!blessId.empty() && Held(bag, blessId) < 1) return Refusal{.text = "道具不足:" + ColouredName(blessId)};
  return std::nullopt;
}

EnhanceOutcome Enhance(PartnerBag& bag, PlayerCopy& partner, int slot, const std::string& blessId) {
  // A reference into strongList: assigning it changes the record at once, and the list must not be
  // resized before the return. The old level is kept apart for the messages and the failure rules.
  int& level = partner.strongList.at(slot);
  const int before = level;
  int rate = GetPerson(before, "");
  int useMax = 0;
  if (!blessId.empty()) {
    // Copied before AddItem changes the bag, so useMax does not depend on the stack still being
    // there.
    const Item2 blessing = *GetBagItem(bag, blessId);
    rate = GetPerson(before, blessId);
    useMax = blessing.useMax;
    AddItem(bag, partner, blessing, -1);
  }
  AddItem(bag, partner, *GetBagItem(bag, kStone), -1);
  // Drawn before the branches, so an item that sets the level uses up a stored number too.
  const int drawn = GetFO(partner);

  EnhanceOutcome outcome;
  // useMax is read in three ways: 0 keeps the rate from GetPerson, 300, 5000 or 10000 replaces it,
  // and any other value is the target level itself. With useMax 12 a slot at level 9 goes straight
  // to 12.
  if (useMax != 0 && useMax != 300 && useMax != 5000 && useMax != kCertain) {
    outcome.tip = Cat("<color=red>恭喜你！当前强化等级从 ", before, " 提升至 ", useMax, " </color>");
    level = useMax;
    outcome.closesPanel = true;
    outcome.setByItem = true;
    return outcome;
  }
  if (useMax != 0) rate = useMax;
  if (drawn < rate) {
    ++level;
    outcome.toasts.push_back(Cat("<color=red>恭喜你！强化等级提升至<color=red>", level, "</color></color>"));
    if (level >= kTopEnhancement) {
      outcome.toasts.emplace_back("<color=red>恭喜你！强化等级已达上限</color>");
      outcome.closesPanel = true;
    }
    if (IsEarthStone(blessId)) outcome.closesPanel = true;
  } else if (before < kProtectedFrom) {
    // Below level 12 a failure costs only the materials. From there on the protecting items are
    // tested before the loss roll, which is then not made at all.
    outcome.toasts.emplace_back("<color=blue>强化失败，强化等级>=12时会降低1级</color>");
  } else if (blessId == "50102") {
    outcome.toasts.emplace_back("<color=blue>强化失败，<color=red>祝福石</color>生效，此次强化不降级</color>");
  } else if (blessId == "50118") {
    outcome.toasts.emplace_back("<color=blue>强化失败，<color=red>叠态之石</color>生效，此次强化不降级</color>");
  } else if (IsEarthStone(blessId)) {
    // A fresh roll, separate from the stored draw. With equipReduce at 0 no roll is low enough to
    // lose a level, and at 100 every roll is.
    outcome.toasts.emplace_back("<color=blue>强化失败，<color=red>地煞石</color>生效，此次强化不降级</color>");
  } else if (RandomInt(1, 99) < partner.log.equipReduce) {
    level = before - 1;
    outcome.toasts.push_back(Cat("<color=blue>强化失败，等级降低至", level, "</color>"));
  } else {
    outcome.toasts.emplace_back("<color=blue>强化失败</color>");
  }
  return outcome;
}

}  // namespace biluo
