// The settings panel. The second-press rule of its two cloud buttons is in online/cloud_buttons.h.
#pragma once

#include "engine/component.h"

namespace biluo {

class Setting : public Component, public Singleton<Setting> {
 public:
  void Init();
  static void Sign();
  static void Help();
  // Asks for the phrase that clears the account.
  static void ClearAll();

 private:
  void OnEnable() override { ShowMusicState(); }
  void ShowMusicState() const;
};

}  // namespace biluo
