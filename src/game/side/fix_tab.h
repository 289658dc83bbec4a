// The cave's tools tab, which also drives the gem panel "ShowGem" of the main screen: the gem viewer, its one-key
// removal, and the sect layouts of the one-key inlay.
#pragma once

#include <string>

#include "engine/component.h"

namespace biluo {

class FixTab : public Component {
 public:
  // tools_tab.cpp
  void OnEnable() override;
  // Leaving the tab closes the gem panel that it opened.
  void OnDisable() override;

  // gem_viewer.cpp. Shows the gems, skills and gem value of a player: the current one with the panel's controls, or
  // another (a guild member's record from the backend) without them. Works before the tab was ever shown.
  void ViewGemAndHeart(const BasePlayer& viewed, bool controls);
  // Shows or hides the panel's controls: the layouts, their explanation and the action button.
  static void Showgem(bool shown);

 private:
  // tools_tab.cpp
  void SetUp();
  void RecycleCards(const struct CardRecycling& cards);
  // gem_viewer.cpp
  void OneKeyGem();
  void RegisterTitle(int option);
  void Init(const std::string& code);
  void PastGem(const std::string& code);

  bool setUp_ = false;
};

}  // namespace biluo
