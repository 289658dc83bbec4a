/*
 * Plays the game by code, on a time worked out from the frames run and the seconds slept, so that
 * nothing waits for the wall clock. Launch builds the engine, and needs to come before anything
 * that looks up a node. Press, Type and Choose go through Reach, which throws unless the path
 * leads to a control in reach, and then run a frame so that the game can respond. Errors that the
 * game reports gather in errors_ until CheckErrors throws them, after each frame or batch of
 * frames. The engine's requests arrive in Send, which picks who answers.
 */
#include "drive/headless_game.h"

#include "backend/backend.h"
#include "drive/socket_http.h"
#include "engine/containers.h"
#include "engine/engine.h"
#include "engine/node_data.h"
#include "engine/random.h"
#include "engine/reach.h"
#include "engine/strings.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {
namespace {

constexpr char kFirstScene[] = "Start";
// Nothing connects to this address: Send passes the backend only what follows the last slash.
constexpr char kInProcessAddress[] = "http://in-process/";
constexpr std::string_view kTipMark = "@tip";
// Carries the virtual clock from one run to the next on the same data folder.
constexpr char kClockFile[] = "virtual-clock";
constexpr TimeSpan kChinaOffset = TimeSpan::Hours(8);
// The notice comes after one second, and the top bar's last refresh after two.
constexpr double kSettleSeconds = 2.1;
// Bounds Dismiss, so that a tip which keeps coming back ends in an exception and not in an endless
// loop.
constexpr int kMostTipsInARow = 50;

// The host that speaks now may be a window's own game; the main screen's tip is the next to answer.
Node CurrentTip() {
  if (const MessageHost* host = ActiveMessageHost(); host && host->LastTip()) return host->LastTip();
  const Node tip = VivazEvud::instance ? VivazEvud::instance->go : Node();
  return tip && tip.shown() ? tip : Node();
}

}  // namespace

HeadlessGame::HeadlessGame(Options options) : options_(std::move(options)) {
  if (options_.dataFolder.empty()) options_.dataFolder = temporary_.path();
  std::filesystem::create_directories(dataFolder());
  SeedRandom(options_.seed);
  SetClock(DateTime::Parse(ReadFile(dataFolder() / kClockFile).value_or("")).value_or(DateTime(2026, 1, 13, 10)));
  if (options_.server.empty()) {
    // The backend counts in Unix seconds while Clock is in China time, so the eight hours come off
    // again: 10:00 here is 02:00 UTC.
    const auto clock = [this] { return (Clock() - kChinaOffset).EpochSeconds(); };
    backend_ = std::make_unique<Backend>(
        dataFolder(), BackendOptions{.clock = clock, .throwaway = true, .firstRoleLeads = true, .lean = true});
  }
  outerListener_ = SetErrorListener([this](const std::string& error) { errors_.push_back(error); });
}

HeadlessGame::~HeadlessGame() {
  // The engine goes while the listener and the backend it may use are still there. The clock is
  // written in this body because temporary_, which may own the folder, is destroyed only after it.
  engine_.reset();
  SetErrorListener(outerListener_);
  RunGuarded("keeping the clock", [this] { WriteFile(dataFolder() / kClockFile, Clock().ToString()); });
}

bool HeadlessGame::running() const { return engine_ && !engine_->quitting(); }

void HeadlessGame::Launch() {
  // Ends the old engine before a new one is made, and throws any errors still pending.
  Stop();
  Settings settings{dataFolder(), AssetFolder(), backend_ ? kInProcessAddress : options_.server, options_.developer,
                    options_.settings};
  if (!settings.server.ends_with('/')) settings.server += '/';
  // merge adds only the keys that are not there yet, so a setting from the options wins over the
  // backend's.
  if (backend_) settings.values.merge(backend_->ClientSettings());
  // Real time starts from zero for each engine, although Elapsed runs on across launches.
  launchTime_ = Elapsed();
  const Platform platform{*this, audio_, options_.device ? *options_.device : device_,
                          options_.host ? *options_.host : host_, [this] { return Elapsed() - launchTime_; }};
  engine_ = std::make_unique<Engine>(std::move(settings), platform);
  // Replaced before the scene loads, so that its first reads already get these texts.
  for (const auto& [name, text] : options_.texts) engine_->assets().ReplaceText(name, text);
  engine_->LoadScene(kFirstScene);
  RunFrame();
}

void HeadlessGame::Start() {
  Launch();
  if (!WaitUntil([this] { return engine_->sceneName() != kFirstScene; })) {
    throw std::runtime_error(Cat("the main scene did not come up; the tip says: ", Tip()));
  }
  Wait(kSettleSeconds);
}

void HeadlessGame::Stop() {
  engine_.reset();
  CheckErrors();
}

void HeadlessGame::NewGame(const std::string& nickName) {
  Start();
  Dismiss();
  Type("StartGame/SureNickname/InputFieldName", nickName);
  Press("StartGame/Enter");
  Wait(kSettleSeconds);
  Dismiss();
}

void HeadlessGame::Dismiss() {
  for (int closed = 0; closed < kMostTipsInARow; ++closed) {
    if (const Node tip = CurrentTip()) {
      // A tip whose own button can be pressed is closed by it; otherwise Return is used, which
      // declines.
      Press(tip.button().interactable() ? "@tip" : "@tip/Return");
    } else if (const Node notice = Canvas().TryFind("Notice"); notice && notice.shown()) {
      Press("Notice/Return");
    } else {
      return;
    }
  }
  throw std::runtime_error(Cat("this tip cannot be dismissed: ", Tip()));
}

Node HeadlessGame::Find(const std::string& path) const {
  if (!path.starts_with(kTipMark)) return Canvas()[path];
  if (!CurrentTip()) throw std::runtime_error("no tip is shown");
  return CurrentTip()[path.substr(kTipMark.size())];
}

Node HeadlessGame::Reach(const std::string& path) const {
  if (!running()) throw std::runtime_error("the game is not running");
  const Node node = Find(path);
  if (!IsControl(node)) throw std::runtime_error(Cat("\"", path, "\" is not a control"));
  if (const auto reason = WhyOutOfReach(node)) {
    throw std::runtime_error(Cat("\"", path, "\" is ", *reason, CurrentTip() ? "; the tip says: " + Tip() : ""));
  }
  return node;
}

void HeadlessGame::Press(const std::string& path) {
  Tap(Reach(path));
  RunFrame();
}

void HeadlessGame::Type(const std::string& path, const std::string& text) {
  Reach(path).input().Change(text);
  RunFrame();
}

void HeadlessGame::Choose(const std::string& path, float value) {
  const Node node = Reach(path);
  if (node.data().kind == Kind::Toggle) {
    // A tap flips the toggle, so it is tapped only when its state differs: choosing 1 for one that
    // is on changes nothing.
    if (node.toggle().isOn() != (value != 0)) Tap(node);
  } else if (node.data().kind == Kind::Slider) {
    node.slider().Change(value);
  } else if (HasIndex(node.dropdown().options(), ToInt(value))) {
    node.dropdown().Change(ToInt(value));
  } else {
    throw std::runtime_error(Cat("\"", path, "\" has no option ", value));
  }
  RunFrame();
}

void HeadlessGame::PressKey(char key) {
  Engine::Current().PressKey(key);
  RunFrame();
}

void HeadlessGame::RunFrame() {
  // Counted even when the game is not running, so that time passes and waits come to an end after
  // it has quit.
  ++frames_;
  if (running()) engine_->RunFrame();
  CheckErrors();
}

void HeadlessGame::Wait(double seconds) {
  WaitUntil([] { return false; }, seconds);
}

// Each pass advances by at least one frame as long as `fewestFrames` is at least 1, since the
// other two bounds are never below 1 here; so the loop ends.
int64_t HeadlessGame::WaitWhenDue(double seconds, const std::function<void()>& woken, int64_t fewestFrames) {
  const int64_t end = frames_ + ToLong(std::round(seconds * kFramesPerSecond));
  int64_t wakings = 0;
  for (; running() && frames_ < end; ++wakings) {
    const Due due = engine_->NextDue();
    // The first frame in which real time has passed the moment; at worst one early, after which it is asked again.
    const double untilMoment = (due.realTime - engine_->platform().realTime()) * kFramesPerSecond;
    // A moment 2.4 frames away gives 2 + 1 = 3 frames, and one already past gives 1. This caps the
    // batch even when `fewestFrames` is larger.
    const int64_t byMoment = std::max<int64_t>(1, ToLong(std::floor(untilMoment)) + 1);
    const int64_t frames = std::min({std::max(due.frames, fewestFrames), byMoment, end - frames_});
    // Moved on by the whole batch before its first frame, so that all its frames see the time of
    // waking. RunFrame would advance the time at each one.
    frames_ += frames;
    for (int64_t frame = 0; frame < frames && running(); ++frame) engine_->RunFrame();
    CheckErrors();
    if (woken) woken();
  }
  return wakings;
}

// The condition is tested before each frame and once after the last, so a wait of zero seconds
// still tests it without running a frame.
bool HeadlessGame::WaitUntil(const std::function<bool()>& condition, double mostSeconds) {
  for (int64_t left = ToLong(std::round(mostSeconds * kFramesPerSecond)); left > 0; --left) {
    if (condition()) return true;
    RunFrame();
  }
  return condition();
}

void HeadlessGame::Sleep(double seconds) {
  // The time jumps in one step, and the single frame after it lets the game notice.
  slept_ += seconds;
  RunFrame();
}

double HeadlessGame::Elapsed() const { return static_cast<double>(frames_) / kFramesPerSecond + slept_; }
DateTime HeadlessGame::Clock() const { return DateTime::FromEpoch(clockOffset_ + ToLong(Elapsed())) + kChinaOffset; }
// Solves Clock for its offset: with 100 seconds elapsed, a time of Unix second 5000 gives 4900,
// and Clock adds the 100 again. Only the server's clock moves; Elapsed stays as it is.
void HeadlessGame::SetClock(DateTime time) { clockOffset_ = (time - kChinaOffset).EpochSeconds() - ToLong(Elapsed()); }

std::string HeadlessGame::TextAt(const std::string& path) const { return Find(path).text().value(); }
std::string HeadlessGame::Tip() const { return CurrentTip() ? TextAt("@tip/Image/Text") : ""; }

std::vector<std::string> HeadlessGame::Controls() const {
  const Node tip = CurrentTip();
  std::vector<std::string> paths;
  for (const Node& control : ReachableControls(Canvas())) {
    // Turns a full path into one that Find accepts, by cutting off the tip's own path:
    // "A/Tip/Return" under the tip "A/Tip" becomes "@tip/Return". It counts on reachable controls
    // lying under the tip while one is shown.
    paths.push_back(tip ? Cat(kTipMark, control.Path().substr(tip.Path().size())) : control.Path());
  }
  return paths;
}

void HeadlessGame::CheckErrors() {
  // The list is emptied as it is thrown, so that an error is not reported again by the next check.
  if (!errors_.empty()) throw std::runtime_error(Join(std::exchange(errors_, {}), "\n"));
}

void HeadlessGame::Send(const HttpRequest& request, std::function<void(HttpReply)> done) {
  // Whichever way the reply comes, `done` is called before Send returns, so no frame passes
  // between request and reply.
  if (const auto reply = intercept ? intercept(request) : std::nullopt) return done(*reply);
  if (!backend_) return done(SendOverSocket(request));
  done({.text = backend_->Handle(request.url.substr(request.url.rfind('/') + 1), request.body)});
}

}  // namespace biluo
