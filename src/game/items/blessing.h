// The three blessing upgrades of a piece.
#pragma once

#include "game/core/records/equipment.h"

namespace biluo {

// `sure` 1 asks first; `possible` is cleared when the piece cannot be blessed.
void UpgradeBlessing(Equipment& piece, int sure, bool& possible);
void AwakenBlessing(Equipment& piece, int sure, bool& possible);
void EnchantBlessing(Equipment& piece, int sure, bool& possible);

}  // namespace biluo
