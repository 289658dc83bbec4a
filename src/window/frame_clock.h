#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

#include "engine/component.h"
#include "engine/numbers.h"
#include "engine/services.h"

namespace biluo {

// Keeps the logical frames in step with a clock, however unevenly it is asked.
class FrameClock {
 public:
  // A stall is made up for, but not a night's sleep: the game accounts for that by the real time.
  static constexpr int kMostFramesAtOnce = 2 * kFramesPerSecond;

  // The frames that have fallen due since the last call; `seconds` count from the clock's making.
  int FramesDue(double seconds) {
    const int64_t total = ToLong((seconds + lead_) * kFramesPerSecond);
    return ToInt(std::min<int64_t>(total - std::exchange(counted_, total), kMostFramesAtOnce));
  }

  // Makes the next frame due at once, and those after it follow from then on: something the game waits for has
  // arrived, and it need not wait for the rest of the frame too.
  void Hurry(double seconds) {
    constexpr double kPastTheEdge = 1e-6;  // of a second, so that rounding cannot keep the frame out
    lead_ += std::max(0.0, NextFrame() - (seconds + lead_)) + kPastTheEdge;
  }

  // From `seconds` until the next frame falls due, or the one that many frames after the last counted.
  double SecondsToNextFrame(double seconds, int64_t frames = 1) const {
    return std::max(0.0, NextFrame(frames) - (seconds + lead_));
  }

 private:
  double NextFrame(int64_t frames = 1) const {
    return static_cast<double>(counted_ + std::min<int64_t>(frames, kMostFramesAtOnce)) / kFramesPerSecond;
  }

  int64_t counted_ = 0;
  double lead_ = 0;  // how far frames have been brought forward, in seconds
};

// When the window wakes, and when it draws. It wakes in the frames in which the game does something of its own
// accord, and runs the frames between them, which only move the counts on, in one go as it wakes: the screen then
// changes in the same frames as when it is woken in every frame. On a screen that has stood still for a while with
// no input, it wakes less often still, since most of a still screen's cost is the waking itself: a change is then
// shown up to one waking late, and the frames after it as they fall due again.
//
// A screen that changes of its own accord frame after frame, as a fight at high speed writes a line of its log in
// each, wakes and is drawn in every other frame once the player has left it alone for a while: the frame between
// runs as it wakes, and what that frame changed is drawn a frame late, together with the next. The game's frames
// run as before; what follows the player's input, or a reply, is woken and drawn in its own frame.
class FramePace {
 public:
  static constexpr std::chrono::milliseconds kFrameInterval{17};
  static constexpr double kStillAfterSeconds = 0.5;
  // A still screen wakes no more often than this for what the game counts in frames, which no rule can tell from
  // waking in every frame. No screen sleeps longer than the clock makes up at once, with room for a late waking.
  static constexpr double kShortestStillSleep = 0.1, kLongestSleep = 1;
  static constexpr int64_t kUnattendedFrames = 2;  // from one waking, and one drawing, to the next
  static constexpr double kUnattendedDrawInterval = static_cast<double>(kUnattendedFrames) / kFramesPerSecond;

  // What the screen is doing, as of the last half second: it sets how often the window wakes and draws.
  enum class Activity {
    Attended,    // the player's input, or a reply
    Unattended,  // changes of its own accord, and no input
    Still,       // no change
  };

  // A change of the screen at `seconds` on the clock.
  void Changed(double seconds) { lastChange_ = std::max(lastChange_, seconds); }
  // The player's input, or a reply that the game waited for: what follows either is woken and drawn frame by frame.
  // It is a change too.
  void Input(double seconds) {
    lastInput_ = std::max(lastInput_, seconds);
    Changed(seconds);
  }
  bool Still(double seconds) const { return seconds - lastChange_ > kStillAfterSeconds; }
  Activity ActivityAt(double seconds) const {
    if (Still(seconds)) return Activity::Still;
    return seconds - lastInput_ > kStillAfterSeconds ? Activity::Unattended : Activity::Attended;
  }

  // The screen was drawn with what had changed.
  void Drawn(double seconds) { lastDrawn_ = std::max(lastDrawn_, seconds); }
  // Whether what changed is drawn at `seconds`, or waits for the frame after.
  bool DrawsNow(double seconds) const {
    constexpr double kEarly = 0.5 / kFramesPerSecond;  // a waking a little before its frame still draws
    return seconds - lastInput_ <= kStillAfterSeconds || seconds - lastDrawn_ >= kUnattendedDrawInterval - kEarly;
  }
  // From `seconds` until what waits is drawn.
  std::chrono::milliseconds UntilDrawn(double seconds) const {
    const std::chrono::duration<double> wait(std::max(0.0, lastDrawn_ + kUnattendedDrawInterval - seconds));
    return std::chrono::ceil<std::chrono::milliseconds>(wait);
  }

  // How long the window sleeps from `seconds`: until the game next does anything of its own accord, as `due` says,
  // with its moment of real time on the same clock. Input, replies and coming into view wake it sooner.
  static std::chrono::milliseconds Sleep(const FrameClock& clock, double seconds, const Due& due, Activity activity) {
    constexpr double kPast = 0.001;  // a moment is met in the first frame after it, not the one that falls on it
    const int64_t frames = activity == Activity::Attended ? due.frames : std::max(due.frames, kUnattendedFrames);
    const double shortest = activity == Activity::Still ? kShortestStillSleep : 0;
    const double byFrames = std::max(clock.SecondsToNextFrame(seconds, frames), shortest);
    const double byTime = std::max(due.realTime - seconds + kPast, clock.SecondsToNextFrame(seconds));
    const std::chrono::duration<double> sleep(std::min({byFrames, byTime, kLongestSleep}));
    return std::chrono::ceil<std::chrono::milliseconds>(sleep);
  }

 private:
  double lastChange_ = 0;
  double lastInput_ = 0;
  double lastDrawn_ = -std::numeric_limits<double>::infinity();
};

}  // namespace biluo
