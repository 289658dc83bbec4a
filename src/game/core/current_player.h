// The one live player.
#pragma once

#include <memory>

#include "game/core/records/player.h"

namespace biluo {

// Throws when no game is loaded.
Player& CurrentPlayer();
bool HasCurrentPlayer();

// References to the player before are void afterwards.
Player& SetCurrentPlayer(std::unique_ptr<Player> player);
void ClearCurrentPlayer();

}  // namespace biluo
