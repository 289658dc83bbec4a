/*
 * Names and describes the partner's skills, swaps two slots, and raises a skill by spending its
 * material from the bag. Three ids count as learnt skills; another id is treated as the normal
 * attack, with no level shown and no upgrade. CheckSkillUpgrade must pass before UpgradeSkill,
 * which takes cost and material from the same helpers.
 */
#include "game/partner/partner_skills.h"

#include <array>
#include <utility>

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/load_config.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_colors.h"
#include "game/partner/partner_fight.h"

namespace biluo {
namespace {

// Entry 0 is the step from level 1 to 2, entry 18 the one from 19 to 20, hence one entry fewer
// than there are levels.
constexpr std::array<int, kTopSkillLevel - 1> kUpgradeCosts = {10,  20,  30,  40,  50,  70,  90,  110, 130, 150,
                                                               200, 250, 310, 380, 460, 550, 650, 760, 880};

// The skill's name at its level, or none for the normal attack.
std::optional<std::string> LearntName(const SkillInfo& skill) {
  if (skill.id == "62101") return SwordSkillName(skill.level);
  if (skill.id == "62102") return "天罚";
  if (skill.id == "62103") return "越战越勇";
  return std::nullopt;
}

// The item that raises the skill, or none.
const char* MaterialOf(const std::string& skill) {
  if (skill == "62101") return "62131";
  if (skill == "62102") return "62132";
  if (skill == "62103") return "62133";
  return nullptr;
}

}  // namespace

std::string GetSkillNick(const SkillInfo& skill) {
  const std::optional<std::string> name = LearntName(skill);
  return name ? Cat("Lv.", skill.level, *name) : "普通攻击";
}

std::string GetSkillIntroduce(const SkillInfo& skill) {
  const std::optional<std::string> name = LearntName(skill);
  if (!name) return "普通的一次攻击";
  const std::optional<Item2> book = Tables().GetItem(skill.id);
  return Cat("Lv.", skill.level, *name, "\n", book ? book->introduce : "");
}

// Level 3 reads entry 2 and costs 30; level 0 or 20 has no entry and gives 0.
int SkillUpgradeCost(int level) { return HasIndex(kUpgradeCosts, level - 1) ? kUpgradeCosts[level - 1] : 0; }

void SwapSkills(PlayerCopy& partner, int selected, int other) {
  std::swap(partner.skilllist.at(selected), partner.skilllist.at(other));
}

std::optional<Refusal> CheckSkillUpgrade(const PartnerBag& bag, const PlayerCopy& partner, int slot) {
  const SkillInfo& skill = partner.skilllist.at(slot);
  // Comes before the cost, which reads 0 at the top level and would let the upgrade through for
  // nothing.
  if (skill.level >= kTopSkillLevel) return Refusal{.text = "该技能已经达到满级"};
  const char* material = MaterialOf(skill.id);
  if (!material) return Refusal{.text = "普通攻击不能升级"};
  const int cost = SkillUpgradeCost(skill.level);
  const Item2* held = FindIf(bag.itemlist, [&](const Item2& stack) { return stack.id == material; });
  const int64_t count = held ? held->count : 0;
  if (count >= cost) return std::nullopt;
  const std::optional<Item2> item = Tables().GetItem(material);
  return Refusal{.text = Cat("材料不足，需要", item ? GetQualityColor(*item) : material, "*", count, "/", cost)};
}

void UpgradeSkill(PartnerBag& bag, PlayerCopy& partner, int slot) {
  SkillInfo& skill = partner.skilllist.at(slot);
  // Read before the level rises: going from 3 to 4 costs 30, while afterwards the table would say
  // 40.
  const int cost = SkillUpgradeCost(skill.level);
  // Needs a skill with a material and a stack of it in the bag; a copy is kept because AddItem
  // changes the bag.
  const Item2 material = *GetBagItem(bag, MaterialOf(skill.id));
  ++skill.level;
  AddItem(bag, partner, material, -cost);
}

}  // namespace biluo
