/*
 * Decides whether an item of the partner's bag can be used, and applies its effect by the item's
 * name. CheckUseProp must pass first, since UseProp takes the stack as present. UseProp then
 * either returns early with a flag for the panel to open, leaving the item in the bag, or applies
 * the effect and takes one item at the end. Speed items have no branch of their own there;
 * SpeedItemOf gives the caller their factor and seconds.
 */
#include "game/partner/partner_item_use.h"

#include <algorithm>
#include <array>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_gem_change.h"
#include "game/partner/partner_rename.h"

namespace biluo {
namespace {

struct NamedSpeed {
  const char* name;
  SpeedItem speed;
};
// The seconds are a fixed multiple of the factor: 30 in the plain set, 300 in R and 900 in S.
// Names are compared whole, and the hundredfold item is spelt 100倍 in the plain set but 百倍 in the
// other two.
constexpr std::array<NamedSpeed, 15> kSpeedItems = {{{"5倍界王拳", {5, 150}},
                                                     {"10倍界王拳", {10, 300}},
                                                     {"20倍界王拳", {20, 600}},
                                                     {"50倍界王拳", {50, 1500}},
                                                     {"100倍界王拳", {100, 3000}},
                                                     {"5倍界王拳R", {5, 1500}},
                                                     {"10倍界王拳R", {10, 3000}},
                                                     {"20倍界王拳R", {20, 6000}},
                                                     {"50倍界王拳R", {50, 15000}},
                                                     {"百倍界王拳R", {100, 30000}},
                                                     {"5倍界王拳S", {5, 4500}},
                                                     {"10倍界王拳S", {10, 9000}},
                                                     {"20倍界王拳S", {20, 18000}},
                                                     {"50倍界王拳S", {50, 45000}},
                                                     {"百倍界王拳S", {100, 90000}}}};
constexpr char kSpeedKind[] = "加速";

constexpr char kSwordBook[] = "狂风剑法", kPunishBook[] = "天罚", kBraveBook[] = "越战越勇";
constexpr char kSwordSkill[] = "62101", kPunishSkill[] = "62102", kBraveSkill[] = "62103";
// The id that marks a skill slot as free.
constexpr char kFreeSkill[] = "0";
constexpr int kLevelledBeyondReplacing = 99;
constexpr char kDragonProof[] = "龙之证明", kSexPill[] = "转性丹", kHiddenSkyPill[] = "藏天丹";
constexpr char kDragonJob[] = "龙语者";
constexpr char kVoucher[] = "转职凭证";

// These two books differ from the rest twice: CheckUseProp lets them through at any partner level,
// and UseProp puts their skill into the slot that SlotForOnceOnly picks.
bool IsOnceOnlyBook(const std::string& name) { return name == kPunishBook || name == kBraveBook; }

// The slot that a once-only skill takes: the weakest below 99 that holds neither once-only skill, else the first.
int SlotForOnceOnly(const PlayerCopy& partner) {
  int chosen = -1;
  for (int slot = 0; slot < SizeOf(partner.skilllist); ++slot) {
    const SkillInfo& skill = partner.skilllist[slot];
    if (skill.id == kPunishSkill || skill.id == kBraveSkill || skill.level >= kLevelledBeyondReplacing) continue;
    // Strictly less, so the first of equal levels wins: levels 5, 3 and 3 give slot 1.
    if (chosen < 0 || skill.level < partner.skilllist[chosen].level) chosen = slot;
  }
  // With no slot chosen, -1 becomes 0. The caller writes to that slot, so the skill list must not
  // be empty.
  return std::max(chosen, 0);
}

SkillInfo NewSkill(const std::string& id) {
  SkillInfo skill;
  skill.id = id;
  return skill;
}

}  // namespace

std::optional<SpeedItem> SpeedItemOf(const std::string& name) {
  const NamedSpeed* found = FindIf(kSpeedItems, [&](const NamedSpeed& item) { return item.name == name; });
  return found ? std::optional(found->speed) : std::nullopt;
}

std::optional<Refusal> CheckUseProp(const PartnerBag& bag, const PlayerCopy& partner, const BasePlayer& player,
                                    const std::string& id, bool onBagTab) {
  // Tested before the item is looked up, so a running speed item blocks the use of every item, not
  // only of another speed item.
  if (bag.speedIn) return Refusal{.text = "同类道具正在生效中，请等待效果结束再尝试"};
  const Item2* stack = FindIf(bag.itemlist, [&](const Item2& each) { return each.id == id; });
  if (!stack || stack->count <= 0) return Refusal{.text = "无效物品"};
  if (stack->smallType == kSpeedKind && onBagTab) return Refusal{.text = "该道具只能在战斗中使用"};
  if (partner.level < stack->useLevel && !IsOnceOnlyBook(stack->nick)) return Refusal{.text = "物品等级过高无法使用"};
  if (stack->lockItem) return Refusal{.text = "请解锁物品再使用"};
  // An empty record has no day to take away.
  if (stack->nick == kHiddenSkyPill && player.log.signlist.empty()) return Refusal{.text = "角色没有可减少的签到天数"};
  return std::nullopt;
}

UseOutcome UseProp(PartnerBag& bag, PlayerCopy& partner, BasePlayer& player, const std::string& id) {
  const Item2 stack = *GetBagItem(bag, id);
  UseOutcome outcome;
  // The choice of a profession consumes the vouchers.
  if (stack.nick == kVoucher) {
    // Lifts a tier of 0 to 1 and keeps a higher one: 3 stays 3.
    partner.jobQuality = std::max(partner.jobQuality, 1);
    outcome.opensJobChoice = true;
    return outcome;
  }
  // A conversion consumes the charm.
  if (stack.nick == kGemCharm) {
    outcome.opensGemChange = true;
    return outcome;
  }
  // Only a name that is taken uses the card up.
  if (stack.nick == kRenameCard) {
    outcome.opensRename = true;
    return outcome;
  }
  // Each effect speaks before the consumption does; a book with no free slot, or an item with no effect, is still
  // used up.
  if (stack.nick == kSwordBook) {
    // A new skill at level 1, whatever level the normal attack that it replaces had.
    SkillInfo* free = FindIf(partner.skilllist, [](const SkillInfo& skill) { return skill.id == kFreeSkill; });
    // Unlike the once-only books, this one displaces no learnt skill; without a free slot it only
    // shows the message.
    if (free) {
      *free = NewSkill(kSwordSkill);
    } else {
      ShowTip("已经学会此技能");
    }
  } else if (IsOnceOnlyBook(stack.nick)) {
    // The whole entry is replaced, so the level of the skill that stood there is gone.
    partner.skilllist[SlotForOnceOnly(partner)] = NewSkill(stack.nick == kPunishBook ? kPunishSkill : kBraveSkill);
  } else if (stack.nick == kSexPill) {
    partner.sex = !partner.sex;
    const std::string now = partner.sex ? "男孩子" : "女孩子";
    ShowRollTip("性别转换成功！你当前是一个" + now + "！");
  } else if (stack.nick == kDragonProof) {
    partner.jobs = kDragonJob;
    partner.jobQuality = std::max(partner.jobQuality, 1);
    ShowTip(Cat("恭喜你转职成为 ", partner.jobs));
  } else if (stack.nick == kHiddenSkyPill) {
    std::vector<std::string>& days = player.log.signlist;
    // Takes out the entry a third of the way in: of 10 days, the one at index 3. CheckUseProp has
    // ruled out an empty list, on which this erase would be undefined.
    days.erase(days.begin() + SizeOf(days) / 3);
    ShowTip("角色的签到天数成功减少一天，返回角色界面可查看");
  }
  // Reached by whatever opened no panel, speed items included.
  AddItem(bag, partner, stack, -1);
  return outcome;
}

}  // namespace biluo
