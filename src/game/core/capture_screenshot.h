// Keeps a picture of the screen for the player: in the gallery on Android, in the data folder on a desktop.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace biluo {

class CaptureScreenshotMgr : public Component {
 public:
  // A picture that cannot be written is given up without a word.
  void CaptureScreenshot();
  // The Android capture, which tells the player of the picture once the main screen is up.
  static Sequence CutImage(std::string path);
  // Has the phone's gallery index the pictures.
  static void ScanFile(const std::vector<std::string>& paths);
};

}  // namespace biluo
