#pragma once

namespace biluo {

struct PlayerCopy;

// The partner while its window runs in this game, or null before the window was first set up.
const PlayerCopy* ActivePartner();
// The window's node "Partner" is active: on screen, not merely fighting aside.
bool PartnerWindowShown();
// The bottom bar's door: shows the window on its fight tab.
void OpenPartnerWindow();

}  // namespace biluo
