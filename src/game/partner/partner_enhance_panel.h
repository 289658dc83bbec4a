// The enhancement panel of a worn piece.
#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "game/core/records/partner_items.h"

namespace biluo {

class EnhanceEquipment : public Component {
 public:
  // Opens on the piece's slot with no blessing item chosen.
  void Open(const Equipment2& piece);

 private:
  void OnCreate() override;
  void Init(const std::optional<Item2>& bless);
  void DoEnhance();
  void UpdateBlessUI();
  void ShowBlessingProp();
  void Choose(const Item2& item);
  void CloseSelectBless();

  Equipment2 piece_;
  int slot_ = 0;
  std::string blessingID_;  // empty for none
};

}  // namespace biluo
