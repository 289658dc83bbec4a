#include "game/bosses/dusk_boss_panel.h"

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/bosses/dusk_fight.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/screen_requests.h"
#include "game/online/login_role.h"
#include "game/world/document_checks.h"

namespace biluo {
namespace {

LoginRole& Login() { return *LoginRole::instance; }
DateTime Now() { return Login().nowtime; }
int LoginArea() { return Login().pdd.areaId; }

const ReplayPace kDuskPace = {
    .lineSeconds = 0.07f,
    .closingSeconds = 0.05f,
    .closing = {"----", "每天可以攻打2次", "第一次随便打", "第二次最好在boss血量60%以下",
                "触发越战越勇技能后血量越少伤害越高\n----", "----", "----"},
};

// The copy is taken whole when the write starts: a read that starts meanwhile cannot change what is sent.
Sequence SendDusk(WorldBoss copy) {
  if (CurrentPlayer().level < kDuskLevel) co_return void(ShowTip("150级以上才可以参加此活动"));
  if (copy.copyLV <= kLowestWrittenGeneration) co_return void(ShowTip("账号异常，请联系群主"));
  co_await WriteDocument(AccountType::WorldBoss, SendCopy(std::move(copy)));
}

}  // namespace

REGISTER_COMPONENT(Overload);

void Overload::OnCreate() {
  view_ = FightView(Canvas()["NewLog"], FightView::Numbers::Usual);
  node().button("JoinFight").OnClick([this] {
    node().button("JoinFight").SetInteractable(false);
    Fight();
  });
  node().button("GetReward").OnClick([this] { Start(GetReward()); });
  node().button("Rank").OnClick([this] { Start(RANK()); });
  // The view's way back hides it; the dusk boss also brings back the usual music.
  Canvas()["NewLog"].button("Return").OnClick([] { Login().PlayMusicByName("Normal"); });
}

Task<bool> Overload::Read() {
  if (auto read = Checked(AccountType::WorldBoss, false, co_await ReadDocument<WorldBoss>(AccountType::WorldBoss))) {
    wb = std::move(*read);
  }
  co_return wb.has_value();
}

void Overload::ApplySchedule() {
  // On the session's component, so that the write ends even when the panel closes at once.
  if (wb && ApplyWeeklySchedule(*wb, Now().DayOfWeek())) Login().Start(SendDusk(*wb));
}

void Overload::Fight() {
  const Player& player = CurrentPlayer();
  if (netError_) ShowRollTip("请重进游戏尝试");
  if (netError_ || !StrongEnoughForDusk(player)) return;
  wb.reset();
  AppendLine(view_, "-----");
  Start(WaitOV());
}

Sequence Overload::WaitOV() {
  const bool read = co_await Read();
  if (!read) co_return;
  if (wb->sw) co_return void(ShowTip(kDuskMaintenance));
  if (Has(wb->timer, Login().GetTimer())) co_return void(ShowTip("黄昏已经被击退，快去领取奖励吧！！！"));
  ApplySchedule();
  Player& player = CurrentPlayer();
  if (const auto refusal = DocumentRefusal(*wb, player, Now())) co_return void(ShowTip(*refusal));
  Canvas()["NewLog"].Show();
  node()["Ranking/Scroll View"].Hide();
  const int entry = EnterFight(*wb, player, LoginArea());
  const auto limit = AttackLimit(*wb, wb->gangNumberList[entry], Now());
  if (!std::exchange(att_, false)) co_return;
  if (limit) {
    AppendLine(view_, *limit);
    co_return void(ShowTip(*limit));
  }
  co_await StartFight(entry);
}

Sequence Overload::StartFight(int entry) {
  Player& player = CurrentPlayer();
  const float bossAtStart = DuskBossOf(*wb, wb->copyLV).hp;
  DuskResult result = FightDusk(player, *wb, entry, Now());
  netError_ = true;
  ShowBossFight(view_, Canvas()["NewLog"], player, result.boss.introduce,
                BossOnView(result.boss.nickName, result.boss.level, result.boss.maxHp), bossAtStart);
  co_await SendDusk(*wb);
  Login().PlayMusicByName("Battle");
  SaveGame(SaveReason::kCloudCopy);
  co_await ReplayFight(view_, std::move(result.log), kDuskPace);
  SaveGame();
}

Sequence Overload::RANK() {
  node()["Ranking/Scroll View"].Show();
  const bool read = co_await Read();
  if (!read) co_return;
  ApplySchedule();
  if (wb->sw) co_return void(ShowTip(kDuskMaintenance));
  const Player& player = CurrentPlayer();
  GangGroup viewer = NewFighter(player, LoginArea());
  for (const GangGroup& fighter : wb->gangNumberList) {
    if (fighter.id == player.id) viewer = fighter;
  }
  const int lines = RankingLines(*wb);
  const DuskRanking ranking = RankDusk(*wb, viewer, lines, LoginArea());
  node()
      .text("Ranking/Scroll View/Viewport/Content/Text")
      .Set(Cat(ranking.text, "</color>\n<color=blue>当前输出排行第 ", ranking.rank, " 名</color>"));
}

Sequence Overload::GetReward() {
  Player& player = CurrentPlayer();
  if (netError_) co_return ShowRollTip("请重进游戏尝试");
  if (player.level < kDuskLevel) co_return void(ShowTip("没有可领取的奖励3"));
  const Weekday today = Now().DayOfWeek();
  if (today == Weekday::Tuesday || today == Weekday::Saturday) {
    co_return ShowRollTip("奖励时间已过，只有周三和周日才可以领奖");
  }
  const bool read = co_await Read();
  if (!read) co_return;
  if (wb->sw) co_return void(ShowTip(kDuskMaintenance));
  ApplySchedule();
  const auto claim = ClaimDuskReward(player, *wb, Now(), LoginArea());
  if (const auto* refusal = std::get_if<Refusal>(&claim)) co_return void(ShowRefusal(*refusal));
  const auto& paid = std::get<DuskClaim>(claim);
  RedrawTopBar(true);
  SaveGame();
  ShowPage("Fight");
  ShowRollTip(Cat(paid.ranking, "</color>\n", paid.message));
  ShowTip(paid.message);
}

}  // namespace biluo
