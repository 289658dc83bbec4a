// The settings panel.
#pragma once

#include "engine/component.h"

namespace biluo {

class Setting : public Component, public Singleton<Setting> {
 public:
  void Init();
};

}  // namespace biluo
