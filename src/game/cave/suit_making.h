// Making a worn piece into a suit of up to three levels, and taking it apart again. Nothing here saves.
#pragma once

#include <string>

#include "game/core/records/equipment.h"

namespace biluo {

// "[Lv120攻击套装]2级"; empty for a piece without a suit.
std::string SuitLabel(const Equipment& piece);
// Gives the piece the type that it is to be made as. False, with a message, when it cannot be made so.
bool PrepareSuit(Equipment& piece, int type);
std::string SuitQuestion(const Equipment& piece);
// Makes the next suit level. Like the decomposing, it tells its outcome and returns whether the piece changed.
bool NewMethod1(Equipment& piece);
bool DecomposeSuit(Equipment& piece);
// Attack becomes defence and defence attack, in all the main slots.
void SwapSuitTypes();

}  // namespace biluo
