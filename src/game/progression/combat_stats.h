// The rebuild of the player's combat stats, on its own: the guild, whose bonus the calculation reads, asks for it
// without including what the calculation needs.
#pragma once

namespace biluo {

struct Player;

// Rebuilds every combat stat and refills the hit points. It draws nothing: the caller asks for a redraw (RedrawTopBar
// of core/screen_requests.h).
void CalculateBaseAttribute(Player& player);

}  // namespace biluo
