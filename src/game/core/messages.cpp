/*
 * Routes messages to the hosts that are installed at the moment: the newest gets ordinary
 * messages, the oldest those for the main screen. ScopedMessageHost guards add and remove the
 * entries, and the Show functions look a host up on each call. Dialog buttons remember the host
 * that showed them and reinstall it while their action runs, so follow-up messages appear in the
 * same place.
 */
#include "game/core/messages.h"

#include <algorithm>
#include <vector>

#include "engine/containers.h"
#include "engine/platform.h"
#include "engine/strings.h"

namespace biluo {
namespace {

// Plain pointers that own nothing: a guard must end before its host does.
std::vector<MessageHost*> hosts;  // in the order they were installed

struct Rewording {
  const char* technical;
  const char* friendly;
};

// The first entry whose technical text occurs in the message wins, so the order matters when a
// message contains several.
constexpr Rewording kRewordings[] = {
    {"500 Internal Server Error", "服务器繁忙，耐心等待公告或者联系群主。。。"},
    {"token", "出现这种情况有2种原因\n1.GM登陆了你的账号\n2.GM给你生成了礼包\n重进游戏即可解决"},
    {kHttpCannotConnect, "游戏正在维护中，请稍候再试\n或者联系群主解决"},
};

// The action, with the host as the one that it speaks through if that host still lives.
Action SpokenBy(MessageHost* host, Action action) {
  return [host, action = std::move(action)] {
    // Checked when the button is pressed, not when it is set up. The host may be gone by then, so
    // its address is only compared; the action then speaks through whichever host is active.
    if (!host || std::ranges::find(hosts, host) == hosts.end()) return action();
    const ScopedMessageHost speak{*host};
    action();
  };
}

}  // namespace

std::string ForPlayers(const std::string& message) {
  const auto* found = FindIf(kRewordings, [&](const Rewording& entry) { return Contains(message, entry.technical); });
  return found ? found->friendly : message;
}

ScopedMessageHost::ScopedMessageHost(MessageHost& host) : host_(&host) { hosts.push_back(host_); }

ScopedMessageHost::~ScopedMessageHost() {
  // Searches from the back because a host can be in the list twice, as while a button's action
  // runs; the newest entry goes and the older one stays.
  if (const auto installed = std::find(hosts.rbegin(), hosts.rend(), host_); installed != hosts.rend()) {
    // The base of a reverse iterator lies one past its element, hence the step before the
    // conversion.
    hosts.erase(std::next(installed).base());
  }
}

MessageHost* ActiveMessageHost() { return hosts.empty() ? nullptr : hosts.back(); }
MessageHost* MainMessageHost() { return hosts.empty() ? nullptr : hosts.front(); }

const TipDialog& TipDialog::OnReturn(Action action) const {
  if (!dialog_) return *this;
  dialog_.button("Return").OnClick(SpokenBy(host_, std::move(action)));
  // The hint shows only while a tap can close the dialog, so it stays hidden after KeepOpenOnTap.
  dialog_["Hint"].SetActive(dialog_.button().interactable());
  return *this;
}

const TipDialog& TipDialog::SetReturnLabel(const std::string& label) const {
  if (dialog_) dialog_.text("Return").Set(label);
  return *this;
}

const TipDialog& TipDialog::ShowOther(const std::string& label, Action action) const {
  if (!dialog_) return *this;
  const Button other = dialog_.button("Other");
  other.text().Set(label);
  other.OnClick(SpokenBy(host_, std::move(action)));
  other.Show();
  return *this;
}

const TipDialog& TipDialog::KeepOpenOnTap() const {
  if (!dialog_) return *this;
  dialog_.button().SetInteractable(false);
  dialog_["Hint"].Hide();
  return *this;
}

// A guard that runs while its scene is taken down may find the service gone.
TipDialog ShowTip(const std::string& content) {
  MessageHost* const host = ActiveMessageHost();
  return host ? host->ShowTip(content, false) : TipDialog();
}

TipDialog ShowMainTip(const std::string& content) {
  MessageHost* const host = MainMessageHost();
  return host ? host->ShowTip(content, false) : TipDialog();
}

bool RefuseWithTip(const std::string& content) {
  ShowTip(content);
  return false;
}

// With `dialog` and `rolls` both false nothing is shown, yet the answer is still no.
bool ShowRefusal(const Refusal& refusal) {
  if (refusal.rolls && refusal.rollsFirst) ShowRollTip(refusal.text);
  if (refusal.dialog) ShowTip(refusal.text);
  if (refusal.rolls && !refusal.rollsFirst) ShowRollTip(refusal.text);
  return false;
}

void ShowRollTip(const std::string& content) {
  if (MessageHost* const host = ActiveMessageHost()) host->ShowRollTip(content);
}

TipDialog ShowTipALL(const std::string& content) {
  const TipDialog dialog = ShowTip(content);
  ShowRollTip(content);
  return dialog;
}

TipDialog ShowRollTipThenTip(const std::string& content) {
  ShowRollTip(content);
  return ShowTip(content);
}

// If the tip was dropped, the dialog is empty and the action never runs: a muted question counts
// as declined.
TipDialog ShowConfirm(const std::string& content, Action confirm, bool mirror) {
  return (mirror ? ShowTipALL(content) : ShowTip(content)).OnReturn(std::move(confirm));
}

TipDialog ShowMainConfirm(const std::string& content, Action confirm) {
  return ShowMainTip(content).OnReturn(std::move(confirm));
}

Action OnMainScreen(Action action) {
  // Looks the main host up on each run, not when wrapping, and passes a copy of the action so that
  // the result can run again.
  return [action = std::move(action)] { SpokenBy(MainMessageHost(), action)(); };
}

void QuestionLog(int code, const std::string& content) {
  // Code 7 is shown as 007.
  ShowTip(Cat("<color=red>", content, "\n错误代码:", PadLeft(Cat(code), 3, '0'), "</color>"));
}

// Takes the text by value, since the coroutine goes on after the caller's string may be gone.
Sequence AdjustmentLog(std::string content) {
  co_await Seconds(0.2f);
  // Looked up after the wait, during which the scene may have been taken down.
  if (MessageHost* const host = MainMessageHost()) {
    host->ShowRollTip(content);
    host->TrimBattleLog();
  }
}

}  // namespace biluo
