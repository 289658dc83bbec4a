// What a piece is worth in a fight, and what its blessing adds.
#pragma once

#include <cstdint>

#include "game/core/records/equipment.h"

namespace biluo {

// Sets the piece's `ce` from its stats; a worn piece also counts the gems of its slot.
void UpdatePiecePower(Equipment& piece, ItemState state);
// The stones that one blessing level is worth.
int64_t BlessingStones(int blessing);
// The bonus of the piece's blessing, and that of a resonance level.
float BlessingBonus(const Equipment& piece);
float ResonanceBonus(int resonance);

}  // namespace biluo
