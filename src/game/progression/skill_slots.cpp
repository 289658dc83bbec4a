/*
 * Turns pick list positions into skills and decides what a slot accepts. For fight slots the rules
 * are split: CheckFightSkill looks at sect, duplicates and passive skills, while EquipFightSkill
 * only makes sure that the technique and the skill are learned. A caller therefore has to run the
 * check before it offers to equip. The immortal-realm slots have their rules and the assignment in
 * one function.
 */
#include "game/progression/skill_slots.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"

namespace biluo {
namespace {

constexpr int kSkillsPerTechnique = 4;
constexpr std::string_view kBasicSkill = "基本剑术";  // may fill any number of slots
constexpr char kAlreadyInSlot[] = "技能列表已经有这个技能了";

// In the order of the sects.
constexpr int kSectPositions[][3] = {{5, 11, 17}, {6, 30, 12}, {25, 13, 7}, {8, 14, 21}, {9, 15, 31}, {16, 10, 32}};

// The two arts of a family exclude each other.
constexpr std::string_view kImmortalFamilies[][2] = {{"仙法·治疗术", "仙法·圣疗术"}, {"仙法·天罚", "仙法·真天罚"}};

// Compares by name, so the same skill at another level counts as held.
bool Holds(const auto& slots, std::string_view name) {
  return FindIf(slots, [name](const Skill& skill) { return skill.nickName == name; });
}

bool IsPunishment(const Skill& skill) { return Contains(skill.nickName, "天罚"); }

}  // namespace

const Skill& SkillAtPosition(const BasePlayer& player, int position) {
  // Position 6 gives 5 / 4 + 1 = technique 2 and 5 % 4 = index 1, its second skill. The last
  // position, 36, gives technique 9 and index 3. A position below 1 would make the index negative.
  return *player.heart((position - 1) / kSkillsPerTechnique + 1).skills()[(position - 1) % kSkillsPerTechnique];
}

bool IsPositionOpen(const BasePlayer& player, int position) {
  for (int sect = 0; sect < SizeOf(kSectPositions); ++sect) {
    // Position 5 stands in the first row, so it is open only to the sect with value 0.
    if (Has(kSectPositions[sect], position)) return player.art == static_cast<Art>(sect);
  }
  return SkillAtPosition(player, position).use;
}

bool CheckFightSkill(const BasePlayer& player, const Skill& skill) {
  // A passive skill is refused from the start, without a message.
  bool allowed = !Contains(skill.introduce, "被动");
  const auto fail = [&allowed](auto show, const char* text) {
    show(text);
    allowed = false;
  };
  // For a skill whose introduction reserves it for disciples, `targetCount` holds the number of
  // its sect. The first skill of the first technique is exempt.
  if (skill.id != player.heart1.skill1.id && Contains(skill.introduce, "弟子可以学习") &&
      static_cast<int>(player.art) != skill.targetCount) {
    fail(ShowRollTip, "无法使用其他门派的技能");
  }
  if (skill.nickName != kBasicSkill && Holds(player.skill, skill.nickName)) fail(ShowRollTip, kAlreadyInSlot);
  if (Contains(skill.nickName, "即死魔法") && player.artstr != "慕容" && player.artstr != "少林") {
    fail(ShowTip, "此技能根据全区全服职业最少的2个门派独有，会不定期根据情况变更为其他门派，当前为慕容和少林专属特技");
  }
  // Names that differ but share 天罚 count as one here, which the comparison of whole names above
  // would miss.
  if (IsPunishment(skill) && FindIf(player.skill, IsPunishment)) fail(ShowRollTip, kAlreadyInSlot);
  return allowed;
}

bool EquipFightSkill(BasePlayer& player, int slot, const Skill& skill) {
  // Tested first, because the index is used to fetch the technique next.
  if (skill.heartIndex < 1 || skill.heartIndex > BasePlayer::kHeartCount) {
    ShowRollTip("此技能书暂未开放");
    return false;
  }
  const Heart& technique = player.heart(skill.heartIndex);
  if (!technique.use) return RefuseWithTip(Cat("只有学习了", technique.nickName, "才可使用该技能"));
  if (!skill.use) return RefuseWithTip("你还没有学会这个技能");
  player.skill.at(slot) = skill;
  return true;
}

bool EquipImmortalSkill(BasePlayer& player, int slot, const Skill& skill) {
  std::vector<Skill>& slots = player.mo.alreadySkill;
  if (skill.nickName != kBasicSkill && Holds(slots, skill.nickName)) return RefuseWithTip("不能装备相同的技能");
  for (const auto& family : kImmortalFamilies) {
    // With 仙法·治疗术 in a slot, 仙法·圣疗术 is refused, and the other way round.
    if (Has(family, skill.nickName) && (Holds(slots, family[0]) || Holds(slots, family[1]))) {
      return RefuseWithTip("不能装备同类型的技能");
    }
  }
  slots.at(slot) = skill;
  return true;
}

}  // namespace biluo
