/*
 * Runs the game one frame at a time and holds the engine that Current returns. A frame moves the
 * clock, runs hooks, then sequences, and only afterwards changes the scene, so the old scene is
 * not replaced while its components are being walked. Ended components are freed last.
 */
#include "engine/engine.h"

#include "engine/errors.h"
#include "engine/node_data.h"

namespace biluo {
namespace {

Engine* current = nullptr;

}  // namespace

Engine::Engine(Settings settings, Platform platform)
    : settings_(std::move(settings)),
      platform_(std::move(platform)),
      keyValues_(settings_.dataFolder / "preferences.json"),
      secrets_(settings_.dataFolder / "secrets.json", true),
      assets_(settings_.assetFolder),
      screens_(settings_.assetFolder, assets_) {
  // Thrown before current is set, and the failed object's destructor does not run, so the running
  // engine stays current.
  if (current) throw std::logic_error("an engine is running already");
  current = this;
}

Engine::~Engine() {
  canvas_.Destroy();
  // Walks a copy, since code run by Destroy may change persistent_. Lifecycle::End calls Current,
  // so current is cleared only after this.
  for (const Node& node : std::vector(persistent_)) node.Destroy();
  lifecycle_.FreeEnded();
  current = nullptr;
}

void Engine::End() {
  if (const Action action = std::exchange(ending_, {})) RunGuarded("the end of the program", action);
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

void Engine::RunFrame() {
  ++frame_;
  gameTime_ += static_cast<double>(timeScale_) / kFramesPerSecond;
  lifecycle_.RunFrame();
  scheduler_.RunFrame();
  pressedKeys_.clear();
  if (!nextScene_.empty()) ChangeScene();
  lifecycle_.FreeEnded();
}

Due Engine::NextDue() const {
  if (!nextScene_.empty() || !pressedKeys_.empty()) return {.frames = 1};
  return lifecycle_.NextDue().Sooner(scheduler_.NextDue());
}

void Engine::ChangeScene() {
  // Emptied first, so a LoadScene called while the new scene is coming up is kept for the next
  // frame.
  sceneName_ = std::exchange(nextScene_, {});
  // Read for this visit alone, so the scene's tree becomes the canvas instead of a copy of it.
  std::shared_ptr<NodeData> scene = screens_.TakeTemplate(sceneName_);
  canvas_.Destroy();
  lifecycle_.FreeEnded();
  canvasWidth_ = kCanvasWidth;
  handedOver_ = std::exchange(handedOn_, {});
  MakeComponents(*scene);
  canvas_ = Node(std::move(scene));
  canvas_.data().root = true;
  // Comes once the components are made and canvas_ is set, so code that runs from here finds the
  // whole scene.
  RefreshShown(canvas_.data());
  handedOver_.reset();
}

void Engine::SetCanvasWidth(float width) {
  canvasWidth_ = width;
  if (canvas_) canvas_.data().Touch();
}

void Engine::KeepAcrossScenes(const Node& node) {
  NodeData& data = node.data();
  if (data.root) return;
  std::erase_if(persistent_, [](const Node& kept) { return !kept; });
  persistent_.push_back(node);
  data.Touch();
  // Out of its parent's children, the node no longer goes with the canvas when the scene changes.
  if (NodeData* holder = std::exchange(data.parent, nullptr)) std::erase(holder->children, data.shared_from_this());
  data.root = true;
  RefreshShown(data);
}

}  // namespace biluo
