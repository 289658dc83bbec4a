#pragma once

#include <QTimer>
#include <memory>

#include "engine/platform.h"

class QSoundEffect;

namespace biluo {

// Qt's multimedia stack is slow to start and large, so it is not touched until there is something to hear.
class QtAudio : public Audio {
 public:
  QtAudio();
  ~QtAudio() override;

 private:
  void TrackChanged() override;
  void MuteChanged() override { settled_.start(); }
  void Follow();

  QTimer settled_;  // the game may start a track and mute it in one frame
  std::unique_ptr<QSoundEffect> music_;
  bool noDevice_ = false;
};

}  // namespace biluo
