#pragma once

namespace biluo {

// Wears, in each main slot, the strongest piece of the bag that the player's level allows. God gear is left to the
// player's own choice.
void WearBestPieces();

}  // namespace biluo
