// The role page's skill sub-panel.
#include "engine/component.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_skills.h"
#include "game/partner/partner_window.h"

namespace biluo {
namespace {

constexpr int kSlots = 5;

PlayerCopy& Partner() { return PartnerWindow::partner(); }
// SlotButton("SelectSkill/", 2) gives "SelectSkill/SkillGroup/Button_02"; the fixed 0 fits slots
// of one digit.
std::string SlotButton(const std::string& group, int slot) { return Cat(group, "SkillGroup/Button_0", slot); }

// The partner's five skill slots: their order and their upgrades.
class Skill2 : public Component {
  void OnCreate() override {
    for (int slot = 0; slot < kSlots; ++slot) {
      node().button(SlotButton("", slot)).OnClick([this, slot] { Select(slot); });
      node().button(SlotButton("SelectSkill/", slot)).OnClick([this, slot] { Swap(slot); });
    }
    node().button("Introduce/Upgrade").OnClick([this] { Upgrade(); });
  }
  void OnEnable() override { Refresh(); }

  // Writes each label twice, on the page's own buttons and on the swap list, and reads skilllist
  // by plain index, so the partner must hold at least kSlots skills.
  void Refresh() {
    for (int slot = 0; slot < kSlots; ++slot) {
      const std::string label = GetSkillNick(Partner().skilllist[slot]);
      node().text(SlotButton("", slot) + "/Text").Set(label);
      node().text(SlotButton("SelectSkill/", slot) + "/Text").Set(label);
    }
    node().text("Introduce/Text").Set(GetSkillIntroduce(Partner().skilllist[curselect_]));
  }

  // First half of a swap: the slot becomes the one described and upgraded, and the list opens for
  // the press that picks the other slot.
  void Select(int slot) {
    curselect_ = slot;
    Refresh();
    node()["SelectSkill"].Show();
  }

  // Saved with the partner's next save.
  void Swap(int other) {
    SwapSkills(Partner(), curselect_, other);
    node()["SelectSkill"].Hide();
    PartnerWindow::instance->ShowToast("更换技能顺序成功");
    // curselect_ keeps its position, so the description now tells the skill that came into that
    // slot.
    Refresh();
  }

  void Upgrade() {
    const ScopedMessageHost speak{*PartnerWindow::instance};
    // UpgradeSkill relies on this check: it takes the material without asking whether the bag
    // holds enough.
    if (const auto refusal = CheckSkillUpgrade(PartnerWindow::instance->bag(), Partner(), curselect_)) {
      return void(ShowRefusal(*refusal));
    }
    UpgradeSkill(PartnerWindow::instance->bag(), Partner(), curselect_);
    PartnerWindow::instance->ShowToast("技能升级成功");
    SavePartner(PartnerWindow::instance->bag(), CurrentPlayer());
    Refresh();
  }

  int curselect_ = 0;
};

}  // namespace

REGISTER_COMPONENT(Skill2);

}  // namespace biluo
