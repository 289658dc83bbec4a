// The one live player. Only a forward declaration: a file that reads the record includes core/records/player.h.
#pragma once

#include <memory>

namespace biluo {

struct Player;

// Throws when no game is loaded.
Player& CurrentPlayer();
bool HasCurrentPlayer();

// References to the player before are void afterwards.
Player& SetCurrentPlayer(std::unique_ptr<Player> player);
void ClearCurrentPlayer();

}  // namespace biluo
