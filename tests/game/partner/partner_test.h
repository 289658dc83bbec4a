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

  std::string Tip() const { return PlainText(game.Tip()); }
  static PlayerCopy& partner() { return player().pc; }
  static PartnerBag& bag() { return PartnerWindow::instance->bag(); }
  static void Give(const std::string& id, int64_t count) { AddLibraryProp(bag(), partner(), id, count); }
  static int64_t Held(const std::string& id) {
    const Item2* stack = GetBagItem(bag(), id);
    return stack ? stack->count : 0;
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
