// The game guide: one section of the text "Strategy" at a time, and seven pictures.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace biluo {

class Strategy : public Component {
 public:
  // `pictures` shows the picture area.
  void ShowContent(const std::string& content, bool pictures);
  void ShowPNG();

 private:
  void OnStart() override;
  void ShowSection(int section);

  std::vector<std::string> s;  // the sections
  int Cstate = 1;              // the picture, 1 to 7
};

// Shows the guide, which a moment later turns to its opening section.
void OpenGuide();

}  // namespace biluo
