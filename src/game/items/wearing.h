#pragma once

namespace biluo {

struct Equipment;

// Sells a piece of the bag for gold and refunds its materials; a refusal shows its tip. `report` always tells the
// sale, which otherwise only the setting "selllog" does.
void SellPiece(Equipment& piece, bool report, bool save);

// Wears, in each main slot, the strongest piece of the bag that the player's level allows. God gear is left to the
// player's own choice.
void WearBestPieces();

}  // namespace biluo
