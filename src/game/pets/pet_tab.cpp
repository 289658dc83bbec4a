/*
 * Reaches the window through the tab's Pet component, and asks for no save.
 */
#include "game/pets/pet_tab.h"

#include "game/pets/pet.h"

namespace biluo {

void OpenPetTab(const Node& tab) { tab.component<Pet>().UpdatePetUI(false, true); }

}  // namespace biluo
