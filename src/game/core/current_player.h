// The one live player. Only forward declarations: a file that reads the whole record includes core/records/player.h,
// and one that reads only the character's base records (core/records/base_player.h) takes CurrentBasePlayer(), so that
// a change of the player's own fields does not rebuild it.
#pragma once

#include <memory>

namespace biluo {

struct BasePlayer;
struct Player;

// Throws when no game is loaded.
Player& CurrentPlayer();
// The same player, as its base records.
BasePlayer& CurrentBasePlayer();
bool HasCurrentPlayer();

// References to the player before are void afterwards.
Player& SetCurrentPlayer(std::unique_ptr<Player> player);
void ClearCurrentPlayer();

}  // namespace biluo
