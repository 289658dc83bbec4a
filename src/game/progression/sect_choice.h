// The panel on which the player chooses a sect.
#pragma once

#include "engine/component.h"

namespace biluo {

class SectChoice : public Component, public Singleton<SectChoice> {
 public:
  // Opens the panel. `prop` is 0 for the first choice and 2 for a change by item.
  void ChangeArt(int prop);

 private:
  // Previews the sect at that place of the panel, and arms the join button for it.
  void SelectArt(int index, int prop);
};

}  // namespace biluo
