// The monthly welfare hub, opened from the role window until the 29th of each month.
#pragma once

#include <string>

#include "engine/component.h"

namespace biluo {

class NewActive : public Component, public Singleton<NewActive> {
 public:
  // Shows one panel: "Panle_1", "Panle_4", "Panle_5", "Panle_6" or "Panle_11".
  void Open(const std::string& panel);
  void ReturnBack();
  void CloseMy();
  void RegisterRecharge(int threshold);
  void RegisterBuyYB(int pack);
  void YBBuyACT(int pack);
  void RegisterGangActive_Day(int threshold);
  void RegisterGangActive_LongDay(int threshold);

 protected:
  void OnCreate() override;
};

}  // namespace biluo
