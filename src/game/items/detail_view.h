// The detail view (items/overlays.xml). Knapsack::ShowEquipment opens it.
#pragma once

#include <string_view>

#include "engine/node.h"
#include "game/core/records/equipment.h"

namespace biluo {

Node DetailView();
// The count typed into its count field; 0 for anything else.
int DetailViewCount();

// Shows a worn piece as it is now, with the workshop panel of that name over its text.
Node ShowWorkshop(const EquipmentPtr& piece, std::string_view panelName);

}  // namespace biluo
