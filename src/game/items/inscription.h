// Inscribing a piece: each level adds to its intensified stats.
#pragma once

#include "game/core/records/equipment.h"

namespace biluo {

// These two refuse with a tip.
// Opens the inscription panel for the piece when it can be inscribed.
void OpenInscription(Equipment& piece);
bool CanInscribe(const Equipment& piece);
bool Inscribe(Equipment& piece);

// What the next level costs.
float InscriptionGold(const Equipment& piece);
std::string InscriptionNeeds(const Equipment& piece);

}  // namespace biluo
