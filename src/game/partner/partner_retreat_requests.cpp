#include "game/partner/partner_retreat_requests.h"

#include <optional>
#include <string>

#include "engine/node.h"
#include "engine/services.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/core/records/player_copy.h"
#include "game/online/backend_request.h"
#include "game/online/login_role.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_fight_panel.h"
#include "game/partner/partner_retreat.h"
#include "game/partner/partner_window.h"

namespace biluo {
namespace {

// What a time reply holds when it carried no time.
constexpr int kNoTime = 1;

PlayerCopy& Partner() { return PartnerWindow::partner(); }

void UnlockClosedButton() {
  if (PartnerWindow::instance) PartnerWindow::instance->node().button("Other/DongFuPanel/Closed").SetInteractable(true);
}

// A stacked dialog may be confirmed after another one has started the retreat: it then does nothing.
void ConfirmStart(int serverTime) {
  const ScopedMessageHost speak{*PartnerWindow::instance};
  if (!StartRetreat(Partner(), serverTime)) return;
  SavePartner(PartnerWindow::instance->bag(), CurrentPlayer());
  ShowTip(EnteredTip(Partner(), LoginRole::instance->nowtime));
  UnlockClosedButton();
}

}  // namespace

// The reply's time only stamps a new retreat; whether one has ended is judged by the server clock as last seen. A
// failed request is told in the partner's window, which is the host of messages while it is shown.
Sequence AskToRetreat(bool isStartClosed) {
  const std::optional<GTime> reply = co_await Ask<GTime>(GetRequest(LoginRole::instance->timeURL), "");
  if (!PartnerWindow::instance || !reply) co_return;
  const ScopedMessageHost speak{*PartnerWindow::instance};
  // A reply without a time would start a retreat at 0, which reads as none running: say so, and start nothing.
  if (reply->code != kSuccess || reply->time <= kNoTime) {
    ShowTip(kUnreadableReplyTip);
    co_return;
  }
  if (isStartClosed) {
    const int serverTime = reply->time;
    ShowConfirm(kEnterQuestion, [serverTime] { ConfirmStart(serverTime); });
    co_return;
  }
  const RetreatSpan span = RunningRetreat(Partner());
  const DateTime now = LoginRole::instance->nowtime;
  if (now > span.end) {
    EndRetreat(span.end - span.start);
    co_return;
  }
  ShowConfirm(EndEarlyQuestion(span, now),
              [] { EndRetreat(LoginRole::instance->nowtime - RunningRetreat(Partner()).start); });
}

void EndRetreat(TimeSpan ts) {
  if (!PartnerWindow::instance || !PartnerFight::instance) return;
  PartnerWindow& window = *PartnerWindow::instance;
  const ScopedMessageHost speak{window};
  PlayerCopy& partner = Partner();
  // Two dialogs may both be confirmed: the first settles, the second finds no retreat.
  if (!InRetreat(partner)) return;
  if (ts.seconds < kLeastRetreatSeconds) return void(ShowTip(kTooShortTip));
  const std::optional<Monster2> monster = PartnerFight::instance->tables().FindMonster(partner.autoMapBattle);
  if (!monster) return;
  if (!SettleRetreat(window.bag(), partner, *monster, ts, LoginRole::instance->nowtime)) return;
  SavePartner(window.bag(), CurrentPlayer());
  window.UpdateTopUI();
  UnlockClosedButton();
}

}  // namespace biluo
