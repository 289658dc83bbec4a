// The gold offering on its panel of the activity window.
#pragma once

#include "engine/component.h"

namespace biluo {

class GoldLucky : public Component {
 public:
  // Shows the current round and wires the offering.
  void Init();

 protected:
  void OnUpdate() override;
  Due NextDue() const override { return rush ? Due{.frames = 1} : Due{}; }

 private:
  Sequence Luck();
  void UPdateUI();

  bool rush = false;  // the number spins
};

}  // namespace biluo
