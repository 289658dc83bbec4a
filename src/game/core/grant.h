#pragma once

#include <string>

#include "game/core/records/item.h"

namespace biluo {

// Puts that many of the item into the bag, which reports its own refusal, and returns the name in its quality colour.
// A null item grants nothing.
std::string Grant(const ItemPtr& item, int count, int reason);

}  // namespace biluo
