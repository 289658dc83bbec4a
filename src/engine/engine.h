#pragma once

#include <any>

#include "engine/assets.h"
#include "engine/lifecycle.h"
#include "engine/scheduler.h"
#include "engine/screens.h"
#include "engine/services.h"

namespace biluo {

// One run of the game: its scene, clocks and stores. A program makes one and feeds it frames; game code reaches it
// through engine/services.h. There is at most one at a time.
class Engine {
 public:
  Engine(Settings settings, Platform platform);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& Current();

  // One logical frame: starts, updates, sequences, then the change of scene if one was asked for.
  void RunFrame();
  // When a frame next does anything of its own accord; the frames before it only move the counts on.
  Due NextDue() const;
  int64_t frame() const { return frame_; }
  double gameTime() const { return gameTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }

  void LoadScene(const std::string& name) { nextScene_ = name; }
  const std::string& sceneName() const { return sceneName_; }
  // What a scene has made ready for the next: it can be taken while the next is being made, and is dropped then.
  void HandToNextScene(std::any value) { handedOn_ = std::move(value); }
  std::any& handedOver() { return handedOver_; }
  // Empty until the first scene is up.
  const Node& canvas() const { return canvas_; }
  float canvasWidth() const { return canvasWidth_; }
  void SetCanvasWidth(float width);
  void KeepAcrossScenes(const Node& node);

  void PressKey(char key) { pressedKeys_ += key; }
  bool KeyPressed(char key) const { return pressedKeys_.find(key) != std::string::npos; }

  void Quit() { quitting_ = true; }
  bool quitting() const { return quitting_; }
  // The program is ending, by a quit, a closed window or a stop asked of the process, and the scene is still whole:
  // runs once what it asked for then.
  void End();
  void SetEnding(Action action) { ending_ = std::move(action); }

  const Settings& settings() const { return settings_; }
  const Platform& platform() const { return platform_; }
  KeyValueStore& keyValues() { return keyValues_; }
  KeyValueStore& secrets() { return secrets_; }
  Assets& assets() { return assets_; }
  Screens& screens() { return screens_; }
  Scheduler& scheduler() { return scheduler_; }
  Lifecycle& lifecycle() { return lifecycle_; }

 private:
  void ChangeScene();

  Settings settings_;
  Platform platform_;
  KeyValueStore keyValues_;
  KeyValueStore secrets_;
  Assets assets_;
  Screens screens_;
  Scheduler scheduler_;
  Lifecycle lifecycle_;

  int64_t frame_ = 0;
  double gameTime_ = 0;
  float timeScale_ = 1;
  std::string pressedKeys_;
  bool quitting_ = false;
  Action ending_;

  std::string sceneName_, nextScene_;
  std::any handedOn_, handedOver_;
  Node canvas_;
  float canvasWidth_ = kCanvasWidth;
  std::vector<Node> persistent_;
};

}  // namespace biluo
