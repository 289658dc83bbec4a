// The meridian page of the role window.
#pragma once

#include "engine/component.h"

namespace biluo {

class Meridians : public Component, public Singleton<Meridians> {
 public:
  void Init();
};

}  // namespace biluo
