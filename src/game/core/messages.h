// How the game speaks to the player. Empty messages, and all messages while the host is muted, are dropped.
#pragma once

#include <string>

#include "engine/node.h"
#include "engine/sequence.h"
#include "game/core/refusal.h"

namespace biluo {

class MessageHost;

// The dialog that a tip opened. When the tip was dropped there is none, and every call here does nothing. Its buttons'
// actions speak through the host that showed it, whichever is in front when they are pressed.
class TipDialog {
 public:
  TipDialog() = default;
  explicit TipDialog(Node dialog, MessageHost* host = nullptr) : dialog_(std::move(dialog)), host_(host) {}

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
  MessageHost* host_ = nullptr;
};

// Where messages are shown. The main screen is a host while it lives; a window that covers it with a game of its own
// installs its host while it is shown, and the messages go back to the one before when it hides:
//
//   class PartnerWindow : public Component, public MessageHost {
//     void OnEnable() override { installed_.emplace(*this); }
//     void OnDisable() override { installed_.reset(); }
//     std::optional<ScopedMessageHost> installed_;
//   };
class MessageHost {
 public:
  // `white` shows the text in plain white, so that coloured names stand out.
  virtual TipDialog ShowTip(const std::string& content, bool white) = 0;
  virtual void ShowRollTip(const std::string& content) = 0;
  // Trims the battle log, which keeps the roll tips.
  virtual void TrimBattleLog() = 0;
  // The tip dialog shown last, if it is still shown.
  virtual Node LastTip() const { return {}; }

  bool noshowtip = false;  // mutes tips and roll tips
  bool selllog = true;     // automatic selling reports itself

 protected:
  ~MessageHost() = default;
};

// Makes a host the one that messages go to while the guard lives. Guards may end in any order: the host installed
// last that still lives is the active one.
class [[nodiscard]] ScopedMessageHost {
 public:
  explicit ScopedMessageHost(MessageHost& host);
  ScopedMessageHost(const ScopedMessageHost&) = delete;
  ScopedMessageHost& operator=(const ScopedMessageHost&) = delete;
  ~ScopedMessageHost();

 private:
  MessageHost* host_;
};

// The words for players of a server's technical errors; any other message as it is.
std::string ForPlayers(const std::string& message);

// Null when no host lives, as while a scene is taken down; then every message is dropped.
MessageHost* ActiveMessageHost();
// The host installed first, the main screen's, whichever window covers it.
MessageHost* MainMessageHost();

// A modal dialog; it takes the place of the one before.
TipDialog ShowTip(const std::string& content);
// The same on the main screen, also while a window with its own host covers it: on the host installed first that
// still lives.
TipDialog ShowMainTip(const std::string& content);
// The same for a rule that says no: always false.
bool RefuseWithTip(const std::string& content);
// A refusal's tip, its roll tip when it rolls (after the tip, or before it with `rollsFirst`), or only the roll tip:
// always false.
bool ShowRefusal(const Refusal& refusal);
// A floating line that the battle log keeps.
void ShowRollTip(const std::string& content);
// Both, the tip first.
TipDialog ShowTipALL(const std::string& content);
// Both, the roll tip first: the order of the reports that are logged before they are told.
TipDialog ShowRollTipThenTip(const std::string& content);
// A tip whose return button runs the action; a tap beside it declines. With `mirror` the log keeps the question.
TipDialog ShowConfirm(const std::string& content, Action confirm, bool mirror = false);
// The same on the main screen, for a question of the main game that a window with its own host may be in front of.
TipDialog ShowMainConfirm(const std::string& content, Action confirm);
// The action, with the main screen as the host of what it says: for the main screen's own controls that float over
// such a window.
Action OnMainScreen(Action action);
// An error with the number of the place that raised it.
void QuestionLog(int code, const std::string& content);
// A roll tip on the main screen's battle log after 0.2 seconds, when a batch has ended its muting, even if a window
// with a host of its own has opened meanwhile. The caller starts it.
Sequence AdjustmentLog(std::string content);

}  // namespace biluo
