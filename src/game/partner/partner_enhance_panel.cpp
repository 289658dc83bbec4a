// The enhancement panel of a worn piece, which the piece's detail opens.
#include "game/partner/partner_enhance_panel.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_colors.h"
#include "game/partner/partner_enhancement.h"
#include "game/partner/partner_equipment.h"
#include "game/partner/partner_window.h"

namespace biluo {
namespace {

// Button_0 to Button_11. BlessingChoices stops at the same number, so the two limits must change
// together or some choices get no button.
constexpr int kChoiceButtons = 12;

PlayerCopy& Partner() { return PartnerWindow::partner(); }
PartnerBag& Bag2() { return PartnerWindow::instance->bag(); }
void Toast(const std::string& text) { PartnerWindow::instance->ShowToast(text); }

}  // namespace

void EnhanceEquipment::OnCreate() {
  node().button("Sure").OnClick([this] { DoEnhance(); });
  node().button("BlessingProp").OnClick([this] { ShowBlessingProp(); });
  node().button("BG").OnClick([this] { CloseSelectBless(); });
  node().button("Return").OnClick([this] { CloseSelectBless(); });
}

void EnhanceEquipment::Open(const Equipment2& piece) {
  piece_ = piece;
  // GetEquipIndex counts from 1 and the lists from 0. The piece's area must be one of the twelve
  // slot names, because an unknown one gives -1 and no usable slot.
  slot_ = GetEquipIndex(piece) - 1;
  blessingID_.clear();
  node()["Panel/SelectBless"].Hide();
  node().Show();
  Init(std::nullopt);
}

void EnhanceEquipment::Init(const std::optional<Item2>& bless) {
  node().text("Panel/Text_02").Set(EnhancePanelText(Bag2(), Partner(), piece_, slot_, bless));
  node().text("Panel/Text_01").Set(EnhanceRuleText(Partner(), slot_));
}

void EnhanceEquipment::DoEnhance() {
  const ScopedMessageHost speak{*PartnerWindow::instance};
  // While the item list is open, this button only closes it and nothing is spent.
  if (node()["Panel/SelectBless"].active()) return node()["Panel/SelectBless"].Hide();
  // Has to pass before Enhance, which dereferences the stone's stack and the blessing item's stack
  // without looking.
  if (const auto refusal = CheckEnhance(Bag2(), blessingID_)) return void(ShowRefusal(*refusal));
  const EnhanceOutcome outcome = Enhance(Bag2(), Partner(), slot_, blessingID_);
  if (!outcome.tip.empty()) ShowTip(outcome.tip);
  for (const std::string& toast : outcome.toasts) Toast(toast);
  // A level set by the item warns of a spent item before the save; a drawn outcome saves first.
  if (outcome.setByItem) UpdateBlessUI();
  SavePartner(Bag2(), CurrentPlayer());
  if (!outcome.setByItem) UpdateBlessUI();
  if (outcome.closesPanel) node().Hide();
}

// Redraws the level and rate after an attempt. Once the chosen item is gone its id stays in
// blessingID_, so CheckEnhance refuses the next attempt until another item is chosen or the panel
// is opened again.
void EnhanceEquipment::UpdateBlessUI() {
  if (blessingID_.empty()) return Init(std::nullopt);
  if (const Item2* held = GetBagItem(Bag2(), blessingID_)) return Init(*held);
  ShowTip("警告！祝福道具已经用完:" + GetQualityColor(*Tables().GetItem(blessingID_)));
}

// The same button opens and closes the list. The choices are worked out at each opening, from the
// bag and the slot's level at that moment.
void EnhanceEquipment::ShowBlessingProp() {
  const ScopedMessageHost speak{*PartnerWindow::instance};
  const Node list = node()["Panel/SelectBless"];
  if (list.active()) return list.Hide();
  const int level = Partner().strongList.at(slot_);
  if (level < kBlessingLevel) return void(ShowTip("强化等级>=8才可以使用祝福道具"));
  const std::vector<Item2> choices = BlessingChoices(Bag2(), level);
  // A stack that an old save left empty cannot be chosen, and the list stays shut.
  if (FindIf(choices, [](const Item2& item) { return item.count <= 0; })) {
    return void(ShowTip("材料不足，无法选择此道具"));
  }
  for (int index = 0; index < kChoiceButtons; ++index) {
    const std::string button = Cat("Panel/SelectBless/Button_", index);
    // With three choices Button_0 to Button_2 show and the other nine are hidden, which also
    // clears what a longer list left behind.
    node()[button].SetActive(index < SizeOf(choices));
    if (index >= SizeOf(choices)) continue;
    const Item2 item = choices[index];
    node().text(button + "/Text").Set(Cat(GetQualityColor(item), "*", item.count));
    // The item is captured by value, since the choices vector ends with this call and the click
    // comes later.
    node().button(button).OnClick([this, item] { Choose(item); });
  }
  list.Show();
}

void EnhanceEquipment::Choose(const Item2& item) {
  const ScopedMessageHost speak{*PartnerWindow::instance};
  // A refusal returns early, so the list stays open and an earlier choice stays in force.
  if (const auto refusal = CheckChooseBlessing(item, Partner().strongList.at(slot_))) {
    return void(ShowRefusal(*refusal));
  }
  blessingID_ = item.id;
  Toast("你选择了" + GetQualityColor(item));
  node()["Panel/SelectBless"].Hide();
  Init(item);
}

// Steps back one layer for each press: the list first, and the whole panel only when the list is
// already shut.
void EnhanceEquipment::CloseSelectBless() {
  const Node list = node()["Panel/SelectBless"];
  if (list.active()) return list.Hide();
  node().Hide();
}

REGISTER_COMPONENT(EnhanceEquipment);

}  // namespace biluo
