#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/date_time.h"
#include "engine/errors.h"
#include "engine/files.h"
#include "engine/node.h"
#include "engine/platform.h"

namespace biluo {

class Backend;
class Engine;

// The real game without a window, on virtual time, with its backend in the same process. What cannot be done as a
// player would do it throws, and so does any error that the game reported meanwhile.
class HeadlessGame : private Http {
 public:
  struct Options {
    std::filesystem::path dataFolder;  // a temporary one when empty
    std::string server;                // another backend's address
    uint64_t seed = 1;
    bool developer = false;
    std::map<std::string, std::string> settings;
    std::map<std::string, std::string> texts;  // text assets to use instead of the shipped ones
    Device* device = nullptr;
    Host* host = nullptr;
  };

  HeadlessGame() : HeadlessGame(Options()) {}
  explicit HeadlessGame(Options options);
  ~HeadlessGame() override;

  // Read at every launch.
  Options& options() { return options_; }
  const std::filesystem::path& dataFolder() const { return options_.dataFolder; }
  Backend& backend() { return *backend_; }
  bool running() const;

  // Launches, or launches again, and stops at the first frame of the first scene.
  void Launch();
  // Launches and runs until the main scene is up and settled.
  void Start();
  void Stop();
  // Starts, confirms the nickname and dismisses what follows.
  void NewGame(const std::string& nickName = "云无涯");
  // Closes the notice and any tips, confirming none that can be declined.
  void Dismiss();

  // Paths start at the canvas; "@tip" is the current tip dialog.
  Node Find(const std::string& path) const;
  void Press(const std::string& path);
  void Type(const std::string& path, const std::string& text);
  // A dropdown's index, a toggle's 0 or 1, a slider's value.
  void Choose(const std::string& path, float value);
  void PressKey(char key);

  void Wait(double seconds);
  // Waits as the window does: it sleeps until the game next does anything of its own accord, and then runs the
  // frames that fell due meanwhile in one go, all at the moment it woke, and calls `woken`; it sleeps `fewestFrames`
  // at least, but for a moment of real time, as a window left alone does. The number of wakings.
  int64_t WaitWhenDue(double seconds, const std::function<void()>& woken = {}, int64_t fewestFrames = 1);
  // False when the time ran out first.
  bool WaitUntil(const std::function<bool()>& condition, double mostSeconds = 60);
  // Lets real time and the server's clock run on with no frames, as when the machine sleeps or the game is closed.
  void Sleep(double seconds);
  // The server's clock, in China time. The game learns of a change with its next reply.
  DateTime Clock() const;
  void SetClock(DateTime time);

  // A field of the player as JSON, by a path such as "log.signCount" or "equipmentlist.2.level".
  std::string Get(const std::string& field) const;
  void Set(const std::string& field, const std::string& json);
  // Puts an item of the table into the bag.
  void Give(const std::string& name, int64_t count);
  int64_t Count(const std::string& name) const;

  // With their tags. The tip is empty when none is shown.
  std::string TextAt(const std::string& path) const;
  std::string Tip() const;
  std::string BattleLog() const { return TextAt("Fight/BigLog/Viewport/Content"); }
  std::vector<std::string> Controls() const;

  // Sees every request first. It may answer in the backend's place, as with {.error = kHttpCannotConnect}.
  std::function<std::optional<HttpReply>(const HttpRequest&)> intercept;

  // Throws the errors that the game has reported since the last check.
  void CheckErrors();

 private:
  void Send(const HttpRequest& request, std::function<void(HttpReply)> done) override;
  Node Reach(const std::string& path) const;
  void RunFrame();
  double Elapsed() const;

  TemporaryFolder temporary_;
  Options options_;
  std::vector<std::string> errors_;
  ErrorListener outerListener_;

  int64_t frames_ = 0;
  double slept_ = 0;
  double launchTime_ = 0;
  int64_t clockOffset_ = 0;  // the server's Unix seconds when no time had elapsed

  Audio audio_;
  Device device_;
  Host host_;
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace biluo
