// What the engine needs of the machine. The window implements these with Qt; tests use the plain versions here.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace biluo {

struct HttpRequest {
  std::string method;  // "GET" or "POST"
  std::string url;
  std::string body;
  std::map<std::string, std::string> headers;
};

struct HttpReply {
  std::string text;
  std::string error;  // empty on success; else one of the texts below, or a status as "500 Internal Server Error"
};

inline constexpr char kHttpCannotConnect[] = "Cannot connect to destination host";
inline constexpr char kHttpTimedOut[] = "Request timeout";
inline constexpr int kHttpTimeoutSeconds = 15;

class Http {
 public:
  virtual ~Http() = default;
  // Calls `done` at most once, on the main thread. The engine gives up on a reply after kHttpTimeoutSeconds.
  virtual void Send(const HttpRequest&, std::function<void(HttpReply)> done) { done({.error = kHttpCannotConnect}); }
};

// One looping track at a time.
class Audio {
 public:
  virtual ~Audio() = default;
  // From its beginning. `track` is the name of a music asset.
  void Play(std::string track) {
    track_ = std::move(track);
    TrackChanged();
  }
  void SetMuted(bool muted) {
    muted_ = muted;
    MuteChanged();
  }
  const std::string& track() const { return track_; }
  bool muted() const { return muted_; }

 private:
  virtual void TrackChanged() {}
  virtual void MuteChanged() {}

  std::string track_;
  bool muted_ = false;
};

// The screen, the clipboard and the browser.
class Device {
 public:
  virtual ~Device() = default;
  virtual std::string Clipboard() { return clipboard_; }
  virtual void SetClipboard(const std::string& text) { clipboard_ = text; }
  // Game code calls OpenWebAddress, which lets only http and https through.
  virtual void OpenInBrowser(const std::string& /*url*/) {}
  // The screen as a PNG file's bytes; empty when nothing is drawn.
  virtual std::string CaptureScreen() { return {}; }
  virtual void SetWindowSize(int /*width*/, int /*height*/) {}
  virtual void KeepAwake() {}

 private:
  std::string clipboard_;
};

// The app layer around the game on a phone. It answers by calling the game's bridge component.
class Host {
 public:
  virtual ~Host() = default;
  virtual std::string Call(const std::string& /*method*/, const std::vector<std::string>& /*arguments*/) { return {}; }
  // Puts a picture into the phone's gallery.
  virtual void WritePicture(const std::string& /*path*/, const std::string& /*png*/) {}
};

struct Platform {
  Http& http;
  Audio& audio;
  Device& device;
  Host& host;
  // Seconds since the program started, counting the time that the machine slept.
  std::function<double()> realTime;
};

enum class Edition { Desktop, Android, Ios };

// What is decided when the program starts.
struct Settings {
  std::filesystem::path dataFolder;
  std::filesystem::path assetFolder;
  std::string server;  // the backend's base address, ending in "/"; when empty the shipped address list decides
  bool developer = false;
  // The members of the settings file: "edition" (desktop, android, ios), "testBuild", and what features ask for.
  std::map<std::string, std::string> values;

  std::string Get(const std::string& key, const std::string& fallback = "") const {
    const auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
  }
  Edition edition() const {
    const std::string name = Get("edition");
    return name == "android" ? Edition::Android : name == "ios" ? Edition::Ios : Edition::Desktop;
  }
  bool testBuild() const { return Get("testBuild") == "true"; }
};

}  // namespace biluo
