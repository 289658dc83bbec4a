// The cave window.
#pragma once

#include "engine/component.h"

namespace biluo {

class Other : public Component, public Singleton<Other> {
 public:
  void Register();
  void SelectNode(const std::string& tab);

  // Recycle up to the level that the player chose. The bag calls them when it is full.
  void ClearGems(bool automatic);
  void ClearEquipment(bool automatic);

  // Exchange materials for the first mount, fashion and hidden weapon.
  void Mounts_1(int state);
  void FunctionCoat_1(int state);
  void HeadWeap_1(int state);
};

}  // namespace biluo
