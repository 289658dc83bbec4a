// The activity window.
#pragma once

#include "engine/component.h"

namespace biluo {

class Activitys : public Component, public Singleton<Activitys> {
 public:
  // Recomputes the activity calendar, while the window's own active flag is set.
  void GS(bool pass);
  // At every entry into the game, and whenever the window is opened.
  void Init();
};

}  // namespace biluo
