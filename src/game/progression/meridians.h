// The meridian page of the role window.
#pragma once

#include <vector>

#include "engine/component.h"
#include "game/progression/meridian_channels.h"

namespace biluo {

class Meridians : public Component, public Singleton<Meridians> {
 public:
  void Init();

 private:
  void OnEnable() override;
  void Refresh();
  // The player's position; it also repaints the nodes.
  MeridianPosition GetNum();
  void SetInterface(const MeridianPosition& position);
  void OpenNextNode();
  // Completes the pass and begins the next stage.
  void UpdateJinmai();

  int max = 0;                                // the channels named after the slash; a press sets it
  std::vector<std::vector<Image>> imagelist;  // the nodes of each channel
};

}  // namespace biluo
