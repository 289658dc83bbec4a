/*
 * Connects the ten slots of the page with their two pick lists. A fight skill goes from the list
 * to the detail view, where the equip button puts it into the slot; an immortal-realm skill is
 * equipped straight from its list. The rules themselves are in the skill slot functions, which
 * tell the player why they refuse. After a change the slot texts are drawn anew from the player's
 * record.
 */
#include "game/progression/skill_page.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/core/role_page.h"
#include "game/core/screen_requests.h"
#include "game/progression/skill_slots.h"

namespace biluo {
namespace {

constexpr int kSlotCount = 5;
constexpr int kImmortalEntries = 9;
constexpr char kFightList[] = "SkillList", kImmortalList[] = "SkillList (1)";

std::string FightSlot(int slot) { return Cat("Skill", slot + 1); }
// The immortal-realm slots continue the numbering: slot 0 is Skill6 and slot 4 is Skill10.
std::string ImmortalSlot(int slot) { return FightSlot(kSlotCount + slot); }

}  // namespace

REGISTER_COMPONENT(SkillPage);

void SkillPage::Wire() {
  node().WhenMade([this] {
    for (int slot = 0; slot < kSlotCount; ++slot) {
      node().button(FightSlot(slot)).OnClick([this, slot] { OpenSkillList(slot); });
      node().button(ImmortalSlot(slot)).OnClick([this, slot] { OpenSkillList2(slot); });
    }
  });
}

// A list left open would be out of date after a book or a change of sect.
void SkillPage::OnDisable() {
  node()[kFightList].Hide();
  node()[kImmortalList].Hide();
}

// The detail view is shared by the pick list and the technique page. Without a slot there is
// nowhere to put the skill, so the equip button is hidden.
void SkillPage::ShowSkill(const Skill& skill, std::optional<int> slot) {
  const Node detail = node()["../ShowSkill"];
  const Button equip = detail.button("Selection");
  if (slot) {
    // Asked only when a slot is given, since the check shows a tip for the rules that fail.
    equip.SetInteractable(CheckFightSkill(CurrentBasePlayer(), skill));
    // The handler keeps its own copy of the skill, because the reference need not outlive this
    // call.
    equip.OnClick([this, slot, skill] { SelectSkill(*slot, skill); });
  }
  equip.SetActive(slot.has_value());
  detail.text("Name").Set(skill.nickName);
  detail.text("Introduce").Set(skill.introduce);
  detail.Show();
}

void SkillPage::OpenSkillList(int slot) {
  const Node list = node()[kFightList];
  for (int position = 1; position <= kPickListLength; ++position) {
    // Child nodes count from 0, positions from 1.
    const Button entry = list.child(position - 1).button();
    entry.text().Set(SkillAtPosition(CurrentBasePlayer(), position).nickName);
    entry.SetInteractable(IsPositionOpen(CurrentBasePlayer(), position));
    // Keeps the position rather than the skill, so the press reads the skill as it is by then.
    entry.OnClick([this, position, slot] { ShowSkill(SkillAtPosition(CurrentBasePlayer(), position), slot); });
  }
  list.Show();
}

void SkillPage::SelectSkill(int slot, const Skill& skill) {
  // On a refusal the list stays open for another pick, and nothing is saved.
  if (!EquipFightSkill(CurrentBasePlayer(), slot, skill)) return;
  node()[kFightList].Hide();
  ShowRolePage(CurrentPlayer(), "Skill");
  ShowRollTip("更换技能成功");
  SaveGame();
}

void SkillPage::OpenSkillList2(int slot) {
  const Node list = node()[kImmortalList];
  const std::vector<Skill>& learned = CurrentBasePlayer().mo.skillList;
  for (int index = 0; index < kImmortalEntries; ++index) {
    const Button entry = list.button(Cat("Skill5 (", index, ")"));
    // The list has nine fixed entries. Those beyond the number of learned skills are hidden and
    // skipped, so the vector is not read past its end.
    entry.SetActive(HasIndex(learned, index));
    if (!HasIndex(learned, index)) continue;
    entry.text().Set(Cat("Lv.", learned[index].level, " ", learned[index].nickName));
    // The skill is copied into the handler, so it does not depend on the vector staying unchanged
    // while the list is open.
    entry.OnClick([list, slot, skill = learned[index]] {
      if (!EquipImmortalSkill(CurrentBasePlayer(), slot, skill)) return;
      list.Hide();
      UpdateSkillPage();
    });
  }
  list.Show();
}

void UpdateSkillPage() {
  const Node page = SkillPage::instance->node();
  const BasePlayer& player = CurrentBasePlayer();
  for (int slot = 0; slot < kSlotCount; ++slot) {
    page[FightSlot(slot)].text("Text").Set(Cat(player.skill[slot].nickName, player.skill[slot].level, "级"));
    // `at` throws when the vector is shorter than the slot asked for, so `alreadySkill` must hold
    // five entries before the page is drawn.
    page[ImmortalSlot(slot)].text("Text").Set(player.mo.alreadySkill.at(slot).nickName);
  }
}

}  // namespace biluo
