// The tower, on the node "Fight/OutField".
#pragma once

#include "engine/component.h"

namespace biluo {

class OutField : public Component, public Singleton<OutField> {
 public:
  // Fights fifty floors without a replay.
  void QuickFight();
};

}  // namespace biluo
