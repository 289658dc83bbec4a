/*
 * Gives game code plain functions for what the running engine offers, so that it needn't pass an
 * engine around. Nearly all forward to Engine::Current() at the moment of the call and keep
 * nothing themselves; Fetch and SceneLoad, which span several frames, hold their own state.
 */
#include "engine/services.h"

#include "engine/engine.h"
#include "engine/node_data.h"
#include "engine/strings.h"

namespace biluo {

const Settings& CurrentSettings() { return Engine::Current().settings(); }
KeyValueStore& KeyValues() { return Engine::Current().keyValues(); }
KeyValueStore& Secrets() { return Engine::Current().secrets(); }
Audio& CurrentAudio() { return Engine::Current().platform().audio; }
Device& CurrentDevice() { return Engine::Current().platform().device; }
Host& CurrentHost() { return Engine::Current().platform().host; }

double RealTime() { return Engine::Current().platform().realTime(); }
double GameTime() { return Engine::Current().gameTime(); }
// Worked out, not measured: a frame counts as the same length however long it really took, and at
// a time scale of 0.5 as half of that.
float DeltaTime() { return TimeScale() / kFramesPerSecond; }
float TimeScale() { return Engine::Current().timeScale(); }
void SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
bool KeyPressed(char key) { return Engine::Current().KeyPressed(key); }

std::string LoadText(const std::string& name) { return Engine::Current().assets().Text(name); }
std::optional<std::filesystem::path> TextFile(const std::string& name) {
  return Engine::Current().assets().TextFile(name);
}
bool HasPicture(const std::string& name) { return Engine::Current().assets().HasPicture(name); }
int CountPictures(const std::string& folder) { return Engine::Current().assets().CountPictures(folder); }

Color ThemeColor(const std::string& name) {
  if (const auto color = Engine::Current().screens().theme().TextTone(name)) return *color;
  throw std::runtime_error(Cat("no colour \"", name, "\""));
}

// The first call for a name reads its files; later ones copy the kept template, which itself is
// never handed out.
Node Instantiate(const std::string& name, const Node& parent) {
  return Engine::Current().screens().Template(name).handle().Clone(parent);
}

Node Canvas() { return Engine::Current().canvas(); }
float CanvasWidth() { return Engine::Current().canvasWidth(); }
void SetCanvasWidth(float width) { Engine::Current().SetCanvasWidth(width); }
void KeepAcrossScenes(const Node& node) { Engine::Current().KeepAcrossScenes(node); }

Node CreatePersistentNode(std::string name) {
  const Node node(std::make_shared<NodeData>());
  node.SetName(std::move(name));
  KeepAcrossScenes(node);
  return node;
}

void LoadScene(const std::string& name) { Engine::Current().LoadScene(name); }

void detail::HandOn(std::any value) { Engine::Current().HandToNextScene(std::move(value)); }
std::any& detail::HandedOver() { return Engine::Current().handedOver(); }

// The whole tree is read here, in one go, so that it is already kept when the scene is entered. An
// unknown name throws here too.
SceneLoad::SceneLoad(std::string name) : name_(std::move(name)), firstFrame_(Engine::Current().frame()) {
  Engine::Current().screens().Template(name_);
}

float SceneLoad::progress() const { return Engine::Current().frame() > firstFrame_ ? kHeldProgress : 0; }

// The reply lies in shared memory because it may arrive after the deadline, when this coroutine
// and its locals are gone; the callback's own pointer keeps the place valid.
Task<HttpReply> Fetch(HttpRequest request) {
  const auto reply = std::make_shared<std::optional<HttpReply>>();
  const double deadline = RealTime() + kHttpTimeoutSeconds;
  Engine::Current().platform().http.Send(request, [reply](HttpReply arrived) { *reply = std::move(arrived); });
  // Named first: g++ 12 destroys a temporary made inside co_await twice.
  Wait answered(
      0, [reply, deadline] { return reply->has_value() || RealTime() > deadline; }, deadline);
  // The deadline is also given as the quiet time, so Scheduler::NextDue needn't have a frame run
  // for this wait before then.
  co_await answered;
  // Looked at before giving up: a reply that came in just past the deadline still counts.
  if (*reply) co_return std::move(**reply);
  co_return HttpReply{.error = kHttpTimedOut};
}

// The prefix must be in lower case; any other address is not opened and gives false.
bool OpenWebAddress(const std::string& url) {
  const bool web = url.starts_with("http://") || url.starts_with("https://");
  if (web) CurrentDevice().OpenInBrowser(url);
  return web;
}

void Quit() { Engine::Current().Quit(); }

void WhenProgramEnds(Action action) { Engine::Current().SetEnding(std::move(action)); }

}  // namespace biluo
