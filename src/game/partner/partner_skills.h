// The partner's five skill slots: their names, their order of use, and raising a skill with its material.
#pragma once

#include <optional>
#include <string>

#include "game/core/records/partner_items.h"
#include "game/core/refusal.h"

namespace biluo {

struct PartnerBag;
struct PlayerCopy;

inline constexpr int kTopSkillLevel = 20;

// "Lv.3追风剑法"; the normal attack is "普通攻击".
std::string GetSkillNick(const SkillInfo& skill);
std::string GetSkillIntroduce(const SkillInfo& skill);
// The materials that raise a skill from `level` to the next.
int SkillUpgradeCost(int level);

// Exchanges two slots, so that the attacks use them in the other order.
void SwapSkills(PlayerCopy& partner, int selected, int other);
std::optional<Refusal> CheckSkillUpgrade(const PartnerBag& bag, const PlayerCopy& partner, int slot);
void UpgradeSkill(PartnerBag& bag, PlayerCopy& partner, int slot);

}  // namespace biluo
