// The yuanbao offering on its panel of the activity window.
#pragma once

#include <array>
#include <vector>

#include "engine/component.h"

namespace biluo {

class GodReach : public Component {
 public:
  static constexpr int kDigits = 9;

  // Shows the current round's stake and wires the offering.
  void Init();

 protected:
  void OnUpdate() override;
  Due NextDue() const override { return open ? Due{.frames = 1} : Due{}; }

 private:
  Sequence StartGame();
  void FinishRound(int result);

  std::vector<Text> numlist;             // the digits, from the left
  bool open = false;                     // the digits that have not stopped yet are spinning
  std::array<char, kDigits> numarray{};  // what each digit shows
  std::array<bool, kDigits> finish{};    // which digits have stopped
};

}  // namespace biluo
