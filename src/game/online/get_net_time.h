// What follows from the server's clock: the earnings of an absence, and the daily sign-in.
#pragma once

#include "engine/component.h"

namespace biluo {

class GetNetTime : public Component, public Singleton<GetNetTime> {
 public:
  // Credits the time since the last save.
  void DecryptTimer();
};

}  // namespace biluo
