/*
 * Runs the lobby panel: it reads the shared team document, picks the view that fits the player,
 * and sends each change to his team back as a checked write. OpenNow and Page lead into Refresh,
 * which stores the document in team, asks ViewOf for the view and fills the slots for a player
 * outside a team. The confirmed buttons lead into Change, which passes a check and an edit to
 * WriteDocument and replaces team before its callback draws anything. FillSlots and the in-team
 * views draw from team, so the copy must be stored first.
 */
#include "game/teams/degenerate.h"

#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/online/login_role.h"
#include "game/world/document_checks.h"

namespace biluo {
namespace {

constexpr char kSlotPrefix[] = "TeamALL/Viewport/Content/Button (";  // the slot names end after the digit

std::string OwnRoleId() { return Cat(LoginRole::instance->pdd.roleId); }

bool MayUseLobby() { return CurrentBasePlayer().level >= kLobbyLevel; }

}  // namespace

REGISTER_COMPONENT(Degenerate);

// The confirmed handlers fetch the role id after the player agrees and copy it into the lambdas
// that need it, because those run later, inside the write, on the copy handed to them and not on
// team.
void Degenerate::OnCreate() {
  node().button("GameObject/ExChange").OnClick([this] {
    ShowConfirm(
        "是否要创建属于自己的队伍",
        [this] {
          const std::string roleId = OwnRoleId();
          Start(Change({.check = [roleId](const TeamALL& lobby) { return CheckCreateTeam(lobby, roleId); },
                        .apply = [](TeamALL& lobby) { CreateTeam(lobby, kLobbyTeamLevel); }},
                       [this](const TeamALL&) {
                         ShowView(LobbyView::Leader);
                         ShowTipALL("创建队伍成功");
                       }));
        },
        true);
  });
  node().button("GameObject/Destroy").OnClick([this] {
    ShowConfirm(
        "是否要解散当前队伍",
        [this] {
          const std::string roleId = OwnRoleId();
          Start(Change({.check = [roleId](const TeamALL& lobby) { return CheckDisbandTeam(lobby, roleId); },
                        .apply = [roleId](TeamALL& lobby) { DisbandTeam(lobby, roleId); }},
                       [](const TeamALL&) {}));
        },
        true);
  });
  node().button("GameObject/Exit").OnClick([this] {
    ShowConfirm(
        "是否要退出当前队伍",
        [this] {
          const std::string roleId = OwnRoleId();
          Start(Change({.check = [roleId](const TeamALL& lobby) { return CheckLeaveTeam(lobby, roleId); },
                        .apply = [roleId](TeamALL& lobby) { LeaveTeam(lobby, roleId); }},
                       [](const TeamALL&) {}));
        },
        true);
  });
  node().button("GameObject/Up").OnClick([this] { Page(-kLobbySlots); });
  node().button("GameObject/Down").OnClick([this] { Page(kLobbySlots); });
}

// Hides everything before the read, so a player below the level, a failed read or a document in
// error leaves the panel closed instead of showing the view of the last visit.
void Degenerate::OpenNow() {
  ShowView(LobbyView::Closed);
  ctIndex = 0;
  Start(Refresh());
}

// The step may run past either end of the list; FillSlots clamps it against the freshly read one.
void Degenerate::Page(int step) {
  ctIndex += step;
  Start(Refresh());
}

void Degenerate::ShowView(LobbyView view) {
  const bool outside = view == LobbyView::Outside;
  const bool inTeam = view == LobbyView::Member || view == LobbyView::Leader;
  for (const char* path : {"GameObject/ExChange", "GameObject/Up", "GameObject/Down", "TeamALL"}) {
    node()[path].SetActive(outside);
  }
  node()["BOSSALL"].SetActive(inTeam);
  node()["GameObject/MyTeam"].SetActive(inTeam);
  node()["GameObject/Exit"].SetActive(view == LobbyView::Member);
  node()["GameObject/Destroy"].SetActive(view == LobbyView::Leader);
  node()["GameObject/Transfer"].Hide();
  node()["Fight"].Hide();
  node()["MyTeamInfo"].Hide();
  if (!inTeam) return;
  // Without an own team in the stored copy the two texts keep what they held.
  const auto mine = PlayersTeam(team, OwnRoleId());
  if (!mine) return;
  const TeamCopy& shown = team.teamList[*mine];
  node().text("BOSSALL/Viewport/Content/Leader").Set(Cat("队长：", Literal(shown.leaderNick)));
  node().text("BOSSALL/Viewport/Content/Count").Set(Cat("队员：", shown.numberList.size(), "/", kLobbyTeamShownSize));
}

void Degenerate::FillSlots() {
  ctIndex = ClampPageStart(ctIndex, static_cast<int>(team.teamList.size()));
  for (int slot = 0; slot < kLobbySlots; ++slot) {
    const Button button = node().button(Cat(kSlotPrefix, slot));
    // The same buttons are refilled on each refresh; a listener left behind would still offer the
    // team of an earlier page.
    button.RemoveAllListeners();
    const int position = ctIndex + slot;
    // With ctIndex 4, slot 2 shows position 6 and so needs at least seven teams. A team without
    // members shows as a free slot but still takes up its position.
    const bool listed = position >= 0 && position < static_cast<int>(team.teamList.size()) &&
                        !team.teamList[position].numberList.empty();
    button.SetActive(listed);
    if (!listed) {
      button.child(0).text().Set("");
      button.child(1).text().Set("空");
      button.child(2).text().Set("");
      continue;
    }
    const TeamCopy& shown = team.teamList[position];
    button.child(0).text().Set(Literal(shown.leaderNick));
    button.child(1).text().Set(Cat(shown.level, "级"));
    button.child(2).text().Set(Cat(shown.numberList.size(), "/", kLobbyTeamShownSize));
    // The id and nickname are copied, since a later refresh may replace team while the dialog is
    // open.
    button.OnClick([this, id = shown.id, leaderNick = shown.leaderNick] {
      ShowConfirm(Cat("是否要加入<", Literal(leaderNick), ">的个队伍"), [this, id] {
        const std::string roleId = OwnRoleId();
        Start(Change({.check = [roleId, id](const TeamALL& lobby) { return CheckJoinTeam(lobby, roleId, id); },
                      .apply = [id](TeamALL& lobby) { JoinTeam(lobby, id); }},
                     [this, id](const TeamALL& sent) {
                       ShowView(LobbyView::Member);
                       // Dereferenced without an end test, so it relies on the check having
                       // refused an id that is not in the list.
                       const auto joined = std::ranges::find(sent.teamList, id, &TeamCopy::id);
                       ShowTipALL(Cat("成功加入<", Literal(joined->leaderNick), ">的队伍"));
                     }));
      });
    });
  }
}

Sequence Degenerate::Refresh() {
  if (!MayUseLobby()) co_return;
  // By login, as the writers do, with a check that silently refuses to write.
  const DocumentChange<TeamALL> look{.check = [](const TeamALL&) { return std::optional<Refusal>(Refusal{}); },
                                     .apply = [](TeamALL&) {}};
  const auto outcome = co_await WriteDocument(AccountType::TeamDungeon, look);
  // The look's refusal makes this outcome unsuccessful by design, so the server copy is tested and
  // not the outcome.
  if (!outcome.server) co_return;
  if (!Sound(*outcome.server)) co_return ShowDamaged(AccountType::TeamDungeon, false);
  team = std::move(*outcome.server);
  if (team.error) co_return;
  const LobbyView view = ViewOf(team, OwnRoleId());
  ShowView(view);
  if (view == LobbyView::Outside) FillSlots();
}

Sequence Degenerate::Change(DocumentChange<TeamALL> change, std::function<void(const TeamALL& sent)> onSuccess) {
  if (!MayUseLobby()) co_return;
  const auto outcome =
      co_await WriteDocument(AccountType::TeamDungeon, Checked(AccountType::TeamDungeon, std::move(change)));
  // A refused change can still bring a newer server copy, which is kept if it is sound; the view
  // is not redrawn for it.
  if (outcome.server && Sound(*outcome.server)) team = *outcome.server;
  if (!outcome) co_return;
  // Stored before the callback, because ShowView looks up the player's new team in this member.
  team = outcome.sent;
  onSuccess(outcome.sent);
}

}  // namespace biluo
