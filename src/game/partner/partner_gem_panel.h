// The gem panel of a worn piece.
#pragma once

#include "engine/component.h"
#include "game/core/records/partner_items.h"

namespace biluo {

class GemSet : public Component {
 public:
  // Opens on the holes of the piece's slot.
  void Open(const Equipment2& piece);

 private:
  void OnCreate() override;
  void Init();
  void ShowSelectGemPanel(int hole, bool isChange);
  void Changed();  // saves, and redraws the partner and the holes
  void CloseSelectGem();

  int slot_ = 0;
};

}  // namespace biluo
