/*
 * Offers a text field for the partner's new name and pays for it with the card that opened the
 * panel. Open remembers the card's stack and shows the present name, and Create does the work when
 * the button is pressed. The record changes only after both the card and the name are accepted.
 */
#include "game/partner/partner_rename_panel.h"

#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_bag_panel.h"
#include "game/partner/partner_rename.h"
#include "game/partner/partner_window.h"
#include "game/progression/increment.h"

namespace biluo {

void PartnerRename::OnCreate() {
  node().button("Create").OnClick([this] { Create(); });
}

void PartnerRename::Open(const std::string& cardId) {
  cardId_ = cardId;
  // The partner is made with no choice of its sex, so only the way out and the rename are offered.
  node()["Close"].Show();
  node()["Boy"].Hide();
  node()["Girl"].Hide();
  node().text("Create/Text").Set("更改昵称");
  node().input("InputField").Set(PartnerWindow::partner().nick);
  node().Show();
}

void PartnerRename::Create() {
  PartnerWindow& window = *PartnerWindow::instance;
  const ScopedMessageHost speak{window};
  // The card is looked up again, as it may be gone or locked since the panel opened.
  if (const auto refusal = CheckRenamePartner(window.bag(), cardId_)) return void(ShowRefusal(*refusal));
  const std::string name = node().input("InputField").value();
  // A rejected name leaves the panel open and the card unspent.
  if (!Increment::AcceptNickname(name)) return;
  RenamePartner(window.bag(), PartnerWindow::partner(), cardId_, name);
  node().Hide();
  ShowRollTip("修改成功");
  window.UpdateTopUI();
  window.node()["Bag"].component<PartnerBagPanel>().Refresh();
  SavePartner(window.bag(), CurrentPlayer());
}

REGISTER_COMPONENT(PartnerRename);

}  // namespace biluo
