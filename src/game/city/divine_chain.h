// The divine-equipment chain of the forge: a worn god piece rises one tier word at a time, up to 星澜.
#pragma once

#include <string_view>

#include "engine/node.h"
#include "game/core/records/equipment.h"
#include "game/items/trade.h"

namespace biluo {

struct BasePlayer;

struct ChainStep {
  std::string_view from, to;
  int costExponent;
  int tableLevel;  // the equipment table's row, by its tens
  int newLevel;
  int blessingNeeded;  // by every worn main piece
};
// The step of the first tier word of the chain that the name holds; null at the end of the chain.
const ChainStep* StepOf(std::string_view pieceName);
Trade CostOf(const ChainStep& step);

// The worn main set as the panel saw it when it was built.
struct WornSetFloor {
  int lowestBlessing = 999;
  int lowestLevel = 9999;
};
WornSetFloor ReadWornSet(const BasePlayer& player);

// Checks the step of the slot's piece against the set and asks to take it; `upgraded` runs after a success.
void OfferChainStep(int slot, WornSetFloor set, Action upgraded);

}  // namespace biluo
