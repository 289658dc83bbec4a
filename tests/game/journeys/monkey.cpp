/*
 * Drives a running game with random input, one action for each step. A step may restart the game
 * or let some time pass; otherwise it waits until the game offers controls and operates one of
 * them. Restarts, random waits and operated controls are noted in a short trail before they are
 * carried out, so the trail already names an action that throws. All choices draw on one seeded
 * generator, so an added or reordered roll changes the rest of a run.
 */
#include "game/journeys/monkey.h"

#include "engine/engine.h"
#include "engine/node_data.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/quiet_batch.h"

namespace biluo {
namespace {

constexpr size_t kTrailLength = 12;
constexpr double kLongestBlockSeconds = 3600;
constexpr std::string_view kRestartAsked = "需要重启游戏";
constexpr const char* kOddTexts[] = {"",    "0",   "1",    "7",   "300", "-5",  "2147483648",  "99999999999999999999",
                                     "1.5", "abc", "云#😀", " 2 ", "NaN", "1e9", "<color=red>", "无名客"};

}  // namespace

void Monkey::Step() {
  ++steps_;
  const int roll = Roll(1000);
  // Of 1000 values, 0 and 1 restart, 2 to 59 wait, and the other 940 go on to a control.
  if (roll < 2 || !game_.running()) return Restart();
  if (roll < 60) {
    // Rolls 2 to 7 may wait up to 29.9 seconds, 8 to 59 at most 1.9.
    const int tenths = Roll(roll < 8 ? 300 : 20);
    Note(Cat("wait ", tenths / 10.0));
    return game_.Wait(tenths / 10.0);
  }
  // A restore goes back through the first scene.
  const auto ready = [this] {
    return !game_.running() || (Engine::Current().sceneName() != "Start" && !game_.Controls().empty());
  };
  for (int waited = 0; !ready(); ++waited) {
    // A game that holds the screen until it is started again, with no batch running, a player starts again; its tip
    // may have been taken over by a later one.
    const Node cover = Canvas().TryFind("Occlusion");
    const bool held = cover && cover.shown() && !QuietBatch::HoldsSaves();
    if (held || Contains(game_.Tip(), kRestartAsked)) return Restart();
    if (waited > kLongestBlockSeconds) throw std::runtime_error("nothing can be pressed");
    game_.Wait(1);
  }
  // The loop also ends when the game has quit by itself; the next step then restarts it.
  if (!game_.running()) return;

  const auto controls = game_.Controls();
  const std::string* choice = &controls[Roll(controls.size())];
  // The least tried of three draws wins, and a tie keeps the earlier one. Looking a rival up also
  // enters it with a count of 0.
  for (int other = 0; other < 2; ++other) {
    const std::string& rival = controls[Roll(controls.size())];
    if (tries_[rival] < tries_[*choice]) choice = &rival;
  }
  // A tip's buttons do something else every time, so they never count as tried.
  if (!choice->starts_with('@')) ++tries_[*choice];
  ++operated_;
  Operate(*choice);
}

std::string Monkey::WindowOf(const std::string& path) {
  // "A/B/C" gives "A/B", while "A" and "A/B" come back whole.
  const size_t first = path.find('/');
  return path.substr(0, first == std::string::npos ? first : path.find('/', first + 1));
}

void Monkey::Operate(const std::string& path) {
  const NodeData& node = game_.Find(path).data();
  if (node.kind == Kind::Input) {
    const std::string text = kOddTexts[Roll(std::size(kOddTexts))];
    Note(Cat("type '", path, "' '", text, "'"));
    game_.Type(path, text);
  } else if (node.kind == Kind::Slider || node.kind == Kind::Dropdown) {
    // A slider can reach its maximum, hence the added 1. An empty dropdown rolls on one side,
    // which avoids a division by zero, and is noted but not changed.
    const int value = Roll(node.kind == Kind::Slider ? ToInt(node.max) + 1 : std::max<size_t>(node.options.size(), 1));
    Note(Cat("choose '", path, "' ", value));
    if (node.kind == Kind::Slider || !node.options.empty()) game_.Choose(path, static_cast<float>(value));
  } else {
    Note(Cat("press '", path, "'"));
    game_.Press(path);
  }
}

void Monkey::Restart() {
  Note("restart");
  game_.Stop();
  // The time away is anything from nothing to a second less than three days.
  game_.Sleep(Roll(3 * 86400));
  game_.Start();
}

void Monkey::Note(std::string line) {
  trail_.push_back(std::move(line));
  if (trail_.size() > kTrailLength) trail_.pop_front();
}

std::string Monkey::Trail() const { return Join({trail_.begin(), trail_.end()}, "\n"); }

}  // namespace biluo
