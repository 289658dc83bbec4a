// A new game: the nickname screen, then the entry with the starter sword.
#pragma once

namespace biluo {

// Hides the pages and shows the nickname screen, whose button enters the game.
void StartNewGame();

}  // namespace biluo
