/*
 * Checks which host receives a message and in what order its tip and roll tip arrive. The free
 * functions send to the active host, and a recording host writes down what reaches it, with
 * "roll:" before roll tips, so one list shows both kind and order.
 */
#include <gmock/gmock.h>

#include <optional>

#include "game/core/messages.h"
#include "game/core/quiet_batch.h"
#include "game/core/refusal.h"

namespace biluo {
namespace {

using testing::ElementsAre;

class RecordingHost : public MessageHost {
 public:
  TipDialog ShowTip(const std::string& content, bool) override {
    if (!noshowtip) shown.push_back(content);
    return {};
  }
  void ShowRollTip(const std::string& content) override {
    if (!noshowtip) shown.push_back("roll:" + content);
  }
  void TrimBattleLog() override {}

  std::vector<std::string> shown;
};

// A window that covers the main screen installs its host while it is shown, and may be closed in any order.
TEST(MessageHosts, TheHostInstalledLastThatStillLivesShowsTheMessages) {
  ShowTip("dropped: there is no host");
  RecordingHost screen, window;
  // Declared after both hosts, so these are destroyed first and neither installation outlives its
  // host.
  std::optional<ScopedMessageHost> onScreen(screen), onWindow;
  ShowTipALL("a");
  onWindow.emplace(window);
  ShowTip("b");
  {
    const QuietBatch batch(QuietBatch::kTipsOnly);
    ShowRollTip("muted");
  }
  // The older installation ends while the newer one is active; "c" must still reach the window, so
  // removal can't assume last in, first out.
  onScreen.reset();
  ShowRollTip("c");
  onWindow.reset();
  EXPECT_EQ(ActiveMessageHost(), nullptr);
  ShowTip("dropped again");
  EXPECT_THAT(screen.shown, ElementsAre("a", "roll:a"));
  EXPECT_THAT(window.shown, ElementsAre("b", "roll:c"));
}

TEST(MessageHosts, ARefusalIsATipARollTipOrBothInEitherOrder) {
  RecordingHost screen;
  const ScopedMessageHost installed(screen);
  EXPECT_FALSE(ShowRefusal(Refusal{.text = "tip"}));
  ShowRefusal(Refusal{.text = "both", .rolls = true});
  // With dialog off only the roll tip remains, hence "roll:roll" without a plain "roll".
  ShowRefusal(Refusal{.text = "roll", .rolls = true, .dialog = false});
  ShowRefusal(Refusal{.text = "logged", .rolls = true, .rollsFirst = true});
  ShowTipALL("told");
  ShowRollTipThenTip("report");
  EXPECT_THAT(screen.shown, ElementsAre("tip", "both", "roll:both", "roll:roll", "roll:logged", "logged", "told",
                                        "roll:told", "roll:report", "report"));
}

}  // namespace
}  // namespace biluo
