// The VIP gifts. The score is cut into blocks, and every block opens each gift page once more.
#pragma once

#include <optional>
#include <string>

namespace biluo {

struct BasePlayer;
struct Player;

// Page 0 is the first gift.
inline constexpr int kLastVipPage = 12;

// The key, "block_page", of the first block in which the page is open at that score and not yet claimed.
std::optional<std::string> ClaimableKey(const BasePlayer& player, int page, double score);

// Where the player's extended ladder begins, for those whom the setting "extendedLadder" lists as "id:step,id:step".
std::optional<int> ExtendedLadderStart(const BasePlayer& player);

// Shows the button of the extended ladder to those players, and wires it.
void WireExtendedLadder(const BasePlayer& player);

// Claims the gift of the viewer's page `cvip` when the VIP level reaches it. With `add` the page's gift is granted and
// the current score counts; without, the block is only marked as claimed, by the score of the last claim.
void ClaimVipGift(Player& player, bool add);
// Shows the claim button of the viewer's page when a block of it is open, and with `claim` claims it.
void UpdateVipGift(Player& player, bool claim, bool add);
// Marks every page claimed for the last claim's score.
void ClearVipGifts(Player& player);
// The claim of the extended ladder, from its first step.
void ClaimExtendedLadder(BasePlayer& player, int startStep);

// Shows the viewer of the gift pages at that page, or at the player's current one for -1.
void ShowVipViewer(Player& player, int page);

}  // namespace biluo
