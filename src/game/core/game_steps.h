// What a press shows the player and writes, step by step, for whoever watches: a test that checks the order and the
// number of a press's messages and saves. In the game nobody watches, and a step costs one test of a pointer.
#pragma once

#include <functional>
#include <string>

namespace biluo {

struct GameStep {
  enum class Kind {
    kTip,         // a tip dialog of the main screen
    kRollTip,     // a line of the main screen's battle log
    kPartnerTip,  // a tip of the partner's window, also written to its chat
    kToast,       // a toast of the partner's window, also written to its chat
    kChat,        // a line of the partner's chat alone
    kSave,        // a save that was written; `cloud` when it asked for an upload
    kRequest,     // a request to the backend; `text` is its endpoint
  };
  Kind kind;
  std::string text;
  bool cloud = false;
};

using StepWatcher = std::function<void(const GameStep&)>;
// Returns the watcher that this one replaces.
StepWatcher SetStepWatcher(StepWatcher watcher);
// Called where a step happens: after a host has decided to show a message, after a save was written.
void WitnessStep(GameStep::Kind kind, const std::string& text, bool cloud = false);

}  // namespace biluo
