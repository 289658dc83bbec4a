// The skill page of the role window: its ten slots, their pick lists and the detail of a skill.
#pragma once

#include <optional>

#include "engine/component.h"
#include "game/core/records/skill.h"

namespace biluo {

// Shows the current player's fight and immortal-realm slots.
void UpdateSkillPage();

class SkillPage : public Component, public Singleton<SkillPage> {
 public:
  void Wire();
  // Opens the detail; with a fight slot it also offers to put the skill there.
  void ShowSkill(const Skill& skill, std::optional<int> slot);

 private:
  void OnDisable() override;
  void OpenSkillList(int slot);
  void SelectSkill(int slot, const Skill& skill);
  // The pick list of an immortal-realm slot.
  void OpenSkillList2(int slot);
};

}  // namespace biluo
