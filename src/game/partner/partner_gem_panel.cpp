/*
 * Draws the gem holes of one equipment slot and hands each tap to the gem functions, which change
 * the bag and the partner's record. Open picks the slot that the later handlers work on, and Init
 * redraws the rows from the record. What took effect goes through Changed, which saves before it
 * redraws.
 */
#include "game/partner/partner_gem_panel.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/records/base_player.h"
#include "game/core/records/player_copy.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_colors.h"
#include "game/partner/partner_equipment.h"
#include "game/partner/partner_gems.h"
#include "game/partner/partner_window.h"

namespace biluo {
namespace {

constexpr int kListButtons = 7;

PlayerCopy& Partner() { return PartnerWindow::partner(); }
PartnerBag& Bag2() { return PartnerWindow::instance->bag(); }
std::string HolePath(int hole) { return Cat("Panel/Gem_0", hole); }

}  // namespace

void GemSet::OnCreate() {
  for (int hole = 1; hole <= kGemHoles; ++hole) {
    node().button(HolePath(hole) + "/Remove").OnClick([this, hole] {
      RemoveGem(Bag2(), Partner(), slot_, hole);
      Changed();
    });
    node().button(HolePath(hole) + "/Set").OnClick([this, hole] { ShowSelectGemPanel(hole, false); });
    node().button(HolePath(hole) + "/Change").OnClick([this, hole] { ShowSelectGemPanel(hole, true); });
  }
  node().button("BG").OnClick([this] { CloseSelectGem(); });
  node().button("Return").OnClick([this] { CloseSelectGem(); });
  // Each hole is saved as it is filled or emptied, as by its own button, and a filled one closes the list.
  node().button("OneKeySet").OnClick([this] {
    OneKeySet(Bag2(), Partner(), slot_, [this] {
      node()["Panel/SelectGem"].Hide();
      Changed();
    });
    // Covers the case in which no hole was filled, so that the callback with its redraw never ran.
    Init();
  });
  node().button("OneKeyRemove").OnClick([this] {
    OneKeyRemove(Bag2(), Partner(), slot_, [this] { Changed(); });
    Init();
  });
}

void GemSet::Open(const Equipment2& piece) {
  // GetEquipIndex counts from 1 here, while gemList is indexed from 0.
  slot_ = GetEquipIndex(piece) - 1;
  node()["Panel/SelectGem"].Hide();
  node().Show();
  Init();
}

void GemSet::Init() {
  GemStone2& holes = Partner().gemList.at(slot_);
  for (int hole = 1; hole <= kGemHoles; ++hole) {
    const Node row = node()[HolePath(hole)];
    const std::string& id = GemId(holes, hole);
    // The two are independent: a gem in a hole above the open ones is still shown, and can be
    // removed or changed.
    const bool filled = id != "0", open = hole <= OpenHoles(Partner());
    if (filled) {
      const std::optional<Item2> gem = Tables().GetItem(id);
      row.text("Text_03").Set(gem ? GetQualityColor(*gem) : id);
    } else {
      // A closed hole names the level that opens it: hole 3 reads 45, from 3 × 15.
      row.text("Text_03").Set(open ? "点击镶嵌宝石" : Cat(hole * kLevelsPerHole, "级开放"));
    }
    row["Remove"].SetActive(filled);
    row["Change"].SetActive(filled);
    row["Set"].SetActive(!filled && open);
  }
}

void GemSet::ShowSelectGemPanel(int hole, bool isChange) {
  // Dearest first, so with more than seven gem stacks it is the cheapest that find no button.
  const std::vector<Item2> gems = GemsByPrice(Bag2());
  for (int index = 0; index < kListButtons; ++index) {
    const std::string button = Cat("Panel/SelectGem/Button_0", index);
    node()[button].SetActive(index < SizeOf(gems));
    if (index >= SizeOf(gems)) continue;
    // Copied for the handler, because the vector ends with this call while the button waits for a
    // tap.
    const Item2 gem = gems[index];
    node().text(button + "/Text").Set(GetQualityColor(gem));
    node().button(button).OnClick([this, gem, isChange, hole] {
      node()["Panel/SelectGem"].Hide();
      // False means that the gem was used up after the list was drawn; nothing changed then, so
      // nothing is saved.
      if (SetGem(Bag2(), Partner(), slot_, gem, isChange, hole)) return Changed();
      Init();
    });
  }
  node()["Panel/SelectGem"].Show();
}

void GemSet::Changed() {
  SavePartner(Bag2(), CurrentPlayer());
  PartnerWindow::instance->UpdateTopUI();
  Init();
}

void GemSet::CloseSelectGem() {
  // With the list open, the first press closes only the list and the next one the panel.
  const Node list = node()["Panel/SelectGem"];
  if (list.active()) return list.Hide();
  node().Hide();
}

REGISTER_COMPONENT(GemSet);

}  // namespace biluo
