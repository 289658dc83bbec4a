// The ranking panel.
#pragma once

#include "engine/component.h"

namespace biluo {

class Ranking : public Component, public Singleton<Ranking> {
 public:
  void OpenRank();
};

}  // namespace biluo
