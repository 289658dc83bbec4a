// The VIP gifts. The score is cut into blocks, and every block opens each gift page once more.
#pragma once

#include <optional>
#include <string>

#include "game/core/records/player.h"

namespace biluo {

// Page 0 is the first gift.
inline constexpr int kLastVipPage = 12;

// The key, "block_page", of the first block in which the page is open at that score and not yet claimed.
std::optional<std::string> ClaimableKey(const Player& player, int page, double score);

// Where the player's extended ladder begins, for those whom the setting "extendedLadder" lists as "id:step,id:step".
std::optional<int> ExtendedLadderStart(const Player& player);

// Shows the button of the extended ladder to those players, and wires it.
void WireExtendedLadder(const Player& player);

// Shows the viewer of the gift pages at that page, or at the player's current one for -1.
void ShowVipViewer(Player& player, int page);

}  // namespace biluo
