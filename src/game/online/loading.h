#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/services.h"

namespace biluo {

// The first scene's progress bar, which brings up the main scene.
class Loading : public Component {
 public:
  void startGame();

 private:
  void OnCreate() override;
  Sequence Load();

  std::optional<SceneLoad> async;
};

}  // namespace biluo
