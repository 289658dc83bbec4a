// The gathering tab of the fight page: a job button for each site, its collect and cancel buttons, and the dialog
// that asks for the hours.
#include "engine/component.h"
#include "engine/containers.h"
#include "engine/numbers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/screen_requests.h"
#include "game/online/login_role.h"
#include "game/side/gathering.h"

namespace biluo {
namespace {

constexpr int kFirstYearOfTheClock = 2018, kFirstYearOfAJobEnd = 2000;
constexpr float kSecondsBetweenRedraws = 1;

std::string TimeError(DateTime first, DateTime second) {
  return Cat("时间异常，尝试重新进入游戏解决\n", first.Format(kMinutePattern), "\n", second.Format(kMinutePattern));
}

}  // namespace

class CollectionR : public Component {
 private:
  void OnStart() override { Init(); }
  void OnEnable() override {
    INI2();
    Start(Redraw());
  }

  // A running job counts down while the tab is shown, and a job that ends meanwhile offers its collect button.
  Sequence Redraw() {
    for (;;) {
      co_await Seconds(kSecondsBetweenRedraws);
      INI2();
    }
  }

  // What the jobs count by: the server's clock, which moves only with its replies.
  static DateTime Now() { return LoginRole::instance->nowtime; }

  // What the countdown shows: the server's clock, which replies come seldom to move, run on with the real time
  // between two of them, so that a running job's time left goes down on the open tab.
  DateTime ShownNow() {
    const DateTime server = LoginRole::instance->nowtime;
    if (server != clockRead) {
      clockRead = server;
      clockReadAt = RealTime();
    }
    return server + TimeSpan{ToLong(RealTime() - clockReadAt)};
  }

  // Counted as the game shows it, below zero, until it reaches the end.
  TimeSpan TimeLeftShown(DateTime end) { return std::min(ShownNow() - end, TimeSpan{}); }

  Button JobButton(int site) const { return node().button(Cat("CopyItem", site)); }

  void Init() {
    for (int site = 0; site < SizeOf(kGatheringSites); ++site) {
      JobButton(site).OnClick([this, site] {
        const Node dialog = node()["ClearUp"];
        dialog.text("Text").Set(std::string(kGatheringSites[site].question));
        dialog.text("InputField/Placeholder").Set("0.5-24小时");
        dialog.Show();
        dialog.button("Sure").RemoveAllListeners();
        dialog.button("Sure").OnClick([this, site] { CR2(kGatheringSites[site].name); });
      });
    }
  }

  void CR2(std::string_view site) {
    if (!StartGathering(CurrentBasePlayer(), site, node().input("ClearUp/InputField").value(), Now())) return;
    SaveGame();
    node()["ClearUp"].Hide();
    node().Hide();
  }

  // A finished job keeps its collect button until it is collected: dropped once shown, its loot would be lost at the
  // next start of the game.
  void INI2() {
    BasePlayer& player = CurrentBasePlayer();
    for (int site = 0; site < SizeOf(kGatheringSites); ++site) {
      const Button job = JobButton(site);
      const Button collect = job.button("Button"), cancel = job.button("Cancel");
      job.Show();
      const std::string name(kGatheringSites[site].name);
      const LogCopy* found = FindGatheringJob(player, name);
      collect.SetActive(found && Now() > GatheringEnd(*found));
      cancel.SetActive(found && !collect.active());
      // A site whose job still runs is served by its cancel button, which stays live inside it; a finished job's
      // site opens again beside its collect button.
      job.SetInteractable(!cancel.active());
      job.text("Text").Set(
          found && cancel.active() ? Cat(name, "(Loading...)", TimeLeftShown(GatheringEnd(*found)).ToString()) : name);
      if (!found) continue;

      const LogCopy bound = *found;
      if (collect.active()) {
        FindGatheringJob(player, name)->alreadyCount = 0;
        collect.RemoveAllListeners();
        collect.OnClick([this, bound] { Collect(bound); });
      } else {
        cancel.RemoveAllListeners();
        cancel.OnClick([this, bound] { Cancel(bound); });
      }
    }
  }

  void Collect(const LogCopy& job) {
    if (finish) return ShowRollTip("请重新进入游戏");
    finish = true;
    const DateTime start = GatheringStart(job), end = GatheringEnd(job);
    if (end.Year() < kFirstYearOfAJobEnd) return QuestionLog(44, TimeError(end, start));
    Settle(job, end - start);
  }

  void Cancel(const LogCopy& job) {
    if (finish) return ShowRollTip("请重新进入游戏");
    finish = true;
    const DateTime start = GatheringStart(job), now = Now();
    if (now.Year() < kFirstYearOfTheClock) return QuestionLog(43, TimeError(now, start));
    Settle(job, now - start);
  }

  void Settle(const LogCopy& job, TimeSpan worked) {
    if (SettleGathering(CurrentBasePlayer(), job, worked) != GatheringSettlement::kEmptyHanded) finish = false;
    INI2();
  }

  // A settlement is under way. A clock error or work that found nothing keeps it until the next start of the game.
  bool finish = false;
  DateTime clockRead;      // the server's clock as last read
  double clockReadAt = 0;  // the real time when it was
};

REGISTER_COMPONENT(CollectionR);

}  // namespace biluo
