#pragma once

namespace biluo {

struct PlayerCopy;

// The partner while its window runs in this game, or null before the window was first set up.
const PlayerCopy* ActivePartner();
// The window has been opened in this run: on screen, or set aside, where its fights and its timer go on. Opened once,
// it stays in play until the main screen ends, as the main screen's speed-up must know.
bool PartnerWindowRuns();
// The bottom bar's door: shows the window on its fight tab.
void OpenPartnerWindow();

}  // namespace biluo
