// The pet tab of the cave window, which the cave opens.
#pragma once

#include "engine/node.h"

namespace biluo {

// Gives the cultivated pet its level if one is due, and shows the tab at the cultivated pet.
void OpenPetTab(const Node& tab);

}  // namespace biluo
