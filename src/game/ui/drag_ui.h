// The floating quick menu.
#pragma once

#include "engine/component.h"

namespace biluo {

struct Monster;

class DragUI : public Component, public Singleton<DragUI> {
 public:
  // Shows a monster's drops and the player's chances against it; without one, the monster typed into the panel.
  void QueryMonster(const Monster* monster);
  // Eats the bag's food at once.
  void QuickEatSure1(bool tip);
};

}  // namespace biluo
