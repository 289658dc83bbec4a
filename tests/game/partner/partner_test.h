// A game at level 70 with the partner window open, and the partner's bag at hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/rich_text.h"
#include "game/core/records/player.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_window.h"
#include "support/game_test.h"

namespace biluo {

class PartnerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 70;
    game.Press("DownFunction/Partner");
  }

  // The window's own paths, below "Partner/".
  void Press(const std::string& path) { game.Press("Partner/" + path); }
  std::string TextAt(const std::string& path) const { return PlainText(game.TextAt("Partner/" + path)); }
  bool Shown(const std::string& path) const { return game.Find("Partner/" + path).active(); }
  std::string Tip() const { return PlainText(game.Tip()); }
  static PlayerCopy& partner() { return player().pc; }
  static PartnerBag& bag() { return PartnerWindow::instance->bag(); }
  static void Give(const std::string& id, int64_t count) { AddLibraryProp(bag(), partner(), id, count); }
  static int64_t Held(const std::string& id) {
    const Item2* stack = GetBagItem(bag(), id);
    return stack ? stack->count : 0;
  }
  // A sword in the partner's first slot, and the panel of that worn piece, reached from the role tab.
  static void WearSword() {
    Equipment2 sword;
    sword.id = "a1";
    sword.area = "长剑";
    sword.nick = "青锋剑";
    partner().equipList[0] = sword;
  }
  void ShowWornSword() {
    Press("DownFunction/Role");
    Press("Role/RolePanle/Equipment/Equipment_00/ButtonNoText");
  }
  // The toasts shown so far, oldest first, and the pool's spent ones.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> shown;
    for (const Node& toast : game.Find("Partner/ToastTip").children()) {
      shown.push_back(PlainText(toast.text("Text").value()));
    }
    return shown;
  }
};

}  // namespace biluo
