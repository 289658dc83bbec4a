#include "engine/containers.h"
#include "engine/rich_text.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/game_steps.h"
#include "game/core/records/base_player.h"
#include "game/ui/battle_log.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {
namespace {

// Past this many dialogs, all go but the first five and the last two.
constexpr int kMostDialogs = 20;
constexpr int kOldestKept = 5;
constexpr int kNewestKept = 2;

constexpr int kMostQueued = 5;
constexpr double kQuietStartSeconds = 7;  // start-up has much to say; only the log gets it
// With three or more queued the oldest leaves every 8 frames; a tip that comes to a short queue stays 53 frames,
// and the ones after it 23.
constexpr int kShortQueue = 3;
constexpr int kNewTipWait = -45;
constexpr int kShortQueueWait = -15;

}  // namespace

// A roll tip: it fades in, and goes back to the pool when it is hidden.
class showROLL : public Component {
  static constexpr int kFadeFrames = 4;

  void OnEnable() override { Start(FadeIn()); }
  // Back to the pool whenever it is hidden, also before its show has ended: a line lost to the pool would make a new
  // node for every roll tip after it.
  void OnDisable() override {
    if (VivazEvud::instance) VivazEvud::instance->tipPool.push_back(node());
  }
  Sequence FadeIn() {
    for (int frame = 1; frame <= kFadeFrames; ++frame) {
      node().SetOpacity(static_cast<float>(frame) / kFadeFrames);
      co_await NextFrame();
    }
  }
};
REGISTER_COMPONENT(showROLL);

TipDialog VivazEvud::ShowTip(const std::string& content, bool white) {
  if (content.empty() || noshowtip) return {};
  if (go) go.Hide();
  go = lg.emplace_back(Instantiate("Prefab/Dialog", Canvas()));
  if (SizeOf(lg) > kMostDialogs) {
    std::for_each(lg.begin() + kOldestKept, lg.end() - kNewestKept, [](const Node& dialog) { dialog.Destroy(); });
    lg.erase(lg.begin() + kOldestKept, lg.end() - kNewestKept);
  }

  const std::string message = ForPlayers(content);
  go.text("Image/Text").Set(message);
  if (white) go.text("Image/Text").SetColor(kWhite);
  go.button().OnClick([dialog = go] { dialog.Destroy(); });
  go.button("Button").OnClick([message] { CopyLog(message); });
  go.Show();
  WitnessStep(GameStep::Kind::kTip, message);
  return TipDialog(go, this);
}

void VivazEvud::ShowRollTip(const std::string& content) {
  if (content.empty() || noshowtip || !Content) return;
  if (const Node line = ObtainRollTip()) {
    line.text().Set(content);
    line.MoveToEnd();
    line.Show();
    if (SizeOf(tps) < kMostQueued) tps.push_back(line);
  }
  if (SizeOf(tps) < kShortQueue) tipcd = kNewTipWait;

  if (Length(Content.value()) > kLongestLog) Content.Set("");
  Content.Append(content + "\n");
  NewMethod();
  WitnessStep(GameStep::Kind::kRollTip, content);
}

Node VivazEvud::ObtainRollTip() {
  if (!tipPool.empty()) {
    const Node idle = tipPool.front();
    tipPool.erase(tipPool.begin());
    return idle;
  }
  const bool allowed = SizeOf(tps) < kMostQueued && GameTime() > kQuietStartSeconds;
  return allowed ? Instantiate("ShowAnim/Showtip2", tp) : Node();
}

void VivazEvud::PaceRollTips() {
  if (++tipcd < kRollTipLeavesAt || tps.empty()) return;
  tipcd = SizeOf(tps) < kShortQueue ? kShortQueueWait : 0;
  const Node oldest = tps.front();
  tps.erase(tps.begin());
  oldest.Hide();
}

void VivazEvud::NewMethod() {
  if (!Content) return;
  const int maxLines = HasCurrentPlayer() ? CurrentBasePlayer().log.maxlogcount : LogSetting().maxlogcount;
  Content.Set(TrimLog(Content.value(), maxLines));
  Content.parent().scroll().ScrollToEnd();
}

void VivazEvud::ClearLog() {
  if (Content) Content.Set("");
  ShowRollTip("清理完毕");
}

}  // namespace biluo
