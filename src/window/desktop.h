// The game on a desktop: its window, sound, network and frame loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform.h"

class QGuiApplication;

namespace biluo {

class Desktop {
 public:
  // Without a display it says so in a line and ends the program.
  Desktop();
  ~Desktop();

  // Answers the requests under the settings' server address in process, off the main thread, without the network.
  using LocalServer = std::function<HttpReply(const HttpRequest&)>;

  // Plays from that scene until the game quits or its window is closed. Throws when the game cannot start.
  void Play(Settings settings, const std::string& firstScene, LocalServer local = {});
  // Shows a line in a small window of its own, until that is clicked or some seconds have passed.
  void ShowMessage(const std::string& message);

 private:
  std::unique_ptr<QGuiApplication> application_;
};

}  // namespace biluo
