/*
 * Lists the tiers of a ladder in the numbered slots of a panel and handles the claims made there.
 * The opening builds a key for each listed tier from its name and the period suffix, and hands it
 * to the slot's listener. A click then checks claim, threshold and bag in turn before it grants
 * anything.
 */
#include "game/activities/ladder_panel.h"

#include <memory>

#include "engine/strings.h"
#include "game/activities/activitys.h"
#include "game/activities/claims.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"

namespace biluo {
namespace {

void Claim(Activitys& window, const Ladder& ladder, int tierIndex, const std::string& key, int slotNumber) {
  const Tier& tier = ladder.tiers[tierIndex];
  if (ladder.claimedFirst && HasClaimed(CurrentBasePlayer(), key)) return void(biluo::ShowTip("已经领取过了"));
  // The claim is tested on both sides of this line; the ladder's flag decides only which reason a
  // player hears when both apply.
  if (const Shortfall shortfall = ladder.shortfall(tierIndex)) return void(biluo::ShowTip(*shortfall));
  if (HasClaimed(CurrentBasePlayer(), key)) return void(biluo::ShowTip("已经领取过了"));
  // The bag is tested ahead of the extra grant, which would otherwise be given although the
  // rewards do not fit.
  if (const auto refusal = Activitys::CheckActiveProp(tier.rewards)) return void(biluo::ShowTip(refusal->text));
  if (ladder.beforeGrant) ladder.beforeGrant();
  window.AddActiveProp(tier.rewards, key, true);
  if (!ladder.unclaimedOnly) return;
  window.Panel(ladder.panel)[Cat("Node", slotNumber)].Hide();
  if (ladder.reopen) ladder.reopen();
}

}  // namespace

void OpenLadder(Activitys& window, Ladder ladder) {
  window.CloseChild(ladder.panel);
  if (!ladder.intro.empty()) biluo::ShowTip(ladder.intro);
  window.LimitDate();

  // The listeners outlive this call, so they share ownership of the ladder. The window is captured
  // by reference and must outlive the slots.
  const auto shared = std::make_shared<const Ladder>(std::move(ladder));
  const Node panel = window.Panel(shared->panel);
  int shown = 0;
  for (int index = 0; index < std::ssize(shared->tiers); ++index) {
    if (shared->slots > 0 && shown == shared->slots) break;
    const std::string key = shared->tiers[index].name + window.suffix;
    // A skipped tier uses up no slot. With the first two claimed, the third appears in Node1 but
    // keeps index 2, so the listener needs both numbers.
    if (shared->unclaimedOnly && HasClaimed(CurrentBasePlayer(), key)) continue;
    const int slotNumber = ++shown;
    const Button slot = panel.button(Cat("Node", slotNumber));
    slot.RemoveAllListeners();
    slot.text("Text").Set(std::string(DisplayName(key)));
    slot.OnClick([&window, shared, index, key, slotNumber] { Claim(window, *shared, index, key, slotNumber); });
    slot.Show();
  }
  panel.Show();
  if (shown == 0) biluo::ShowTip("已经领取所有奖励");
}

}  // namespace biluo
