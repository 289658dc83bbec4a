
#include "game/core/records/skill.h"
// Which skills may go into the five fight slots and the five immortal-realm slots. The rules look at all five slots,
// the one about to be replaced included.
#pragma once

namespace biluo {

struct BasePlayer;

// The pick list holds the four skills of each technique in turn. Its positions count from 1.
inline constexpr int kPickListLength = 36;
const Skill& SkillAtPosition(const BasePlayer& player, int position);
// A sect's position is open to that sect alone, learned or not; any other once its skill is learned.
bool IsPositionOpen(const BasePlayer& player, int position);

// Whether the skill may be offered for a fight slot. Every rule that fails shows its message.
bool CheckFightSkill(const BasePlayer& player, const Skill& skill);

// Each shows its own refusal.
bool EquipFightSkill(BasePlayer& player, int slot, const Skill& skill);
bool EquipImmortalSkill(BasePlayer& player, int slot, const Skill& skill);

}  // namespace biluo
