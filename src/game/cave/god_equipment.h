// The exchange for god equipment. A full set of one tier opens the next.
#pragma once

#include "game/core/records/equipment.h"
#include "game/items/trade.h"

namespace biluo {

struct GodTier {
  int tableLevel;  // picks the row of the equipment table
  int pieceLevel;
  int costFactor;
};

// The tier that the worn pieces earn; null, with a message, when the player may not exchange now.
const GodTier* OpenGodTier();
Trade CostOf(const GodTier& tier);
Equipment GodCandidate(const GodTier& tier, int slot);
// The cave has nothing better for this slot.
bool IsBeyondTheCave(const Equipment& worn);
void AskToExchangeGodPiece(const GodTier& tier, const Equipment& candidate);
// Puts the heir in the worn piece's place, with its blessing, strengthening, inscription and suit.
void SucceedGodPiece(Equipment& worn, Equipment heir);

}  // namespace biluo
