// What game code asks of the running engine.
#pragma once

#include <any>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/key_value_store.h"
#include "engine/node.h"
#include "engine/platform.h"
#include "engine/sequence.h"

namespace biluo {

inline constexpr int kFramesPerSecond = 60;

const Settings& CurrentSettings();
KeyValueStore& KeyValues();
// Readable by its owner only.
KeyValueStore& Secrets();
Audio& CurrentAudio();
Device& CurrentDevice();
Host& CurrentHost();

// Seconds since the start. Real time ignores the time scale and counts while the machine sleeps.
double RealTime();
double GameTime();
// The game seconds that this frame covers.
float DeltaTime();
float TimeScale();
void SetTimeScale(float scale);

// Whether the key went down since the previous frame. The back key is Escape; letters are upper case.
inline constexpr char kBackKey = '\x1b';
bool KeyPressed(char key);

// A missing asset throws an error that names it.
std::string LoadText(const std::string& name);
// The file that LoadText reads; none for a test's replacement.
std::optional<std::filesystem::path> TextFile(const std::string& name);
bool HasPicture(const std::string& name);
int CountPictures(const std::string& folder);
// A colour of the theme by its name, or "#rrggbb"; as a rich text would show it.
Color ThemeColor(const std::string& name);
// A new copy of the screen file whose root says asset="<name>", as the last child of `parent`.
Node Instantiate(const std::string& name, const Node& parent);

// The root of the running scene, named "Canvas".
Node Canvas();
float CanvasWidth();
void SetCanvasWidth(float width);
// An empty node outside every scene. It lives until it is destroyed.
Node CreatePersistentNode(std::string name);
// Takes a node out of its scene and lets it live on in the same way.
void KeepAcrossScenes(const Node& node);

// Replaces the scene at the end of this frame.
void LoadScene(const std::string& name);

namespace detail {
void HandOn(std::any value);
std::any& HandedOver();
}  // namespace detail

// Something that this scene makes ready for the next, which takes it while its components are being made.
template <class Value>
void HandToNextScene(std::shared_ptr<Value> value) {
  detail::HandOn(std::move(value));
}
// What the last scene handed on, if it was of this type; null otherwise, and once the scene is made.
template <class Value>
std::shared_ptr<Value> TakeFromLastScene() {
  auto* const handed = std::any_cast<std::shared_ptr<Value>>(&detail::HandedOver());
  return handed ? std::exchange(*handed, nullptr) : nullptr;
}

// A scene that is made ready in the background and then held back.
class SceneLoad {
 public:
  static constexpr float kHeldProgress = 0.9f;

  explicit SceneLoad(std::string name);
  // Rises to kHeldProgress and stays there.
  float progress() const;
  void Activate() const { LoadScene(name_); }

 private:
  std::string name_;
  int64_t firstFrame_;
};

Task<HttpReply> Fetch(HttpRequest request);
// Opens http and https addresses only; false for anything else.
bool OpenWebAddress(const std::string& url);

// Ends the program after this frame.
void Quit();
// What runs once when the program ends of its own accord, while the scene is still whole, such as a last save; an
// empty action takes it away. A program killed outright runs nothing.
void WhenProgramEnds(Action action);

}  // namespace biluo
