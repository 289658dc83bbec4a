// How the game speaks to the player. Empty messages, and all messages while the service is muted, are dropped.
#pragma once

#include <string>

#include "engine/node.h"
#include "engine/sequence.h"

namespace biluo {

// The dialog that a tip opened. When the tip was dropped there is none, and every call here does nothing.
class TipDialog {
 public:
  TipDialog() = default;
  explicit TipDialog(Node dialog) : dialog_(std::move(dialog)) {}

  explicit operator bool() const { return static_cast<bool>(dialog_); }
  const Node& node() const { return dialog_; }

  // Makes this the only action of the return button, which hides the dialog first.
  const TipDialog& OnReturn(Action action) const;
  const TipDialog& SetReturnLabel(const std::string& label) const;
  // Shows the extra button, which also hides the dialog first.
  const TipDialog& ShowOther(const std::string& label, Action action) const;
  // A tap no longer closes it: only its buttons do.
  const TipDialog& KeepOpenOnTap() const;

 private:
  Node dialog_;
};

// A modal dialog; it takes the place of the one before.
TipDialog ShowTip(const std::string& content);
// The same for a rule that says no: always false.
bool RefuseWithTip(const std::string& content);
// A floating line that the battle log keeps.
void ShowRollTip(const std::string& content);
// Both.
TipDialog ShowTipALL(const std::string& content);
// A tip whose return button runs the action; a tap beside it declines. With `mirror` the log keeps the question.
TipDialog ShowConfirm(const std::string& content, Action confirm, bool mirror = false);
// An error with the number of the place that raised it.
void QuestionLog(int code, const std::string& content);
// A roll tip after 0.2 seconds, when a batch has ended its muting. The caller starts it.
Sequence AdjustmentLog(std::string content);

}  // namespace biluo
