#include "game/bosses/dusk_boss_panel.h"

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/bosses/dusk_fight.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/online/login_role.h"
#include "game/online/music.h"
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

constexpr char kDamagedDusk[] = "账号异常，请联系群主";

// The gates of every write, on the copy that the player acted on.
bool MayWriteDusk(const WorldBoss& copy) {
  if (CurrentPlayer().level < kDuskLevel) return RefuseWithTip("150级以上才可以参加此活动");
  if (copy.copyLV <= kLowestWrittenGeneration) return RefuseWithTip(kDamagedDusk);
  return true;
}

std::optional<Refusal> DamagedRefusal(const WorldBoss& server) {
  if (server.copyLV <= kLowestWrittenGeneration) return Refusal{.text = kDamagedDusk};
  return std::nullopt;
}

// The week's schedule, applied to the fresh copy; one that another game has closed already is not written again.
Sequence SendSchedule(WorldBoss copy, Weekday today) {
  if (!MayWriteDusk(copy)) co_return;
  DocumentChange<WorldBoss> change{.check = [today](const WorldBoss& server) -> std::optional<Refusal> {
                                     if (auto damaged = DamagedRefusal(server)) return damaged;
                                     WorldBoss tried = server;
                                     if (!ApplyWeeklySchedule(tried, today)) return Refusal{};
                                     return std::nullopt;
                                   },
                                   .apply = [today](WorldBoss& server) { ApplyWeeklySchedule(server, today); }};
  co_await WriteDocument(AccountType::WorldBoss, Checked(AccountType::WorldBoss, std::move(change)));
}

// A fight fought on the copy read before it, made again on the fresh copy: the fighter's entry takes the fight, and
// the share and a kill are booked from every fighter's damage. A boss killed meanwhile takes no more fights. True
// after "200".
Task<bool> SendFight(WorldBoss copy, GangGroup before, GangGroup after, bool won, DateTime now) {
  if (!MayWriteDusk(copy)) co_return false;
  DocumentChange<WorldBoss> change{
      .check = [now](const WorldBoss& server) -> std::optional<Refusal> {
        if (auto damaged = DamagedRefusal(server)) return damaged;
        if (server.sw) return Refusal{.text = kDuskMaintenance};
        if (Has(server.timer, now.Format(kKillDayPattern)))
          return Refusal{.text = "黄昏已经被击退，快去领取奖励吧！！！"};
        return std::nullopt;
      },
      .apply =
          [before = std::move(before), after = std::move(after), won, now](WorldBoss& server) {
            ApplyWeeklySchedule(server, now.DayOfWeek());
            const int entry = EnterFight(server, CurrentPlayer(), LoginArea());
            AddFight(server.gangNumberList[entry], before, after);
            BookDuskEnd(server, CurrentPlayer().id, now, won);
          }};
  const auto outcome =
      co_await WriteDocument(AccountType::WorldBoss, Checked(AccountType::WorldBoss, std::move(change)));
  co_return static_cast<bool>(outcome);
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
  Canvas()["NewLog"].button("Return").OnClick([] { MusicPlayer::instance->Play("Normal"); });
}

Task<bool> Overload::Read() {
  if (auto read = Checked(AccountType::WorldBoss, false, co_await ReadDocument<WorldBoss>(AccountType::WorldBoss))) {
    wb = std::move(*read);
  }
  co_return wb.has_value();
}

void Overload::ApplySchedule() {
  // On the session's component, so that the write ends even when the panel closes at once.
  if (wb && ApplyWeeklySchedule(*wb, Now().DayOfWeek())) Login().Start(SendSchedule(*wb, Now().DayOfWeek()));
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
  if (const auto refusal = DocumentRefusal(*wb, player, Now())) co_return void(ShowRefusal(*refusal));
  Canvas()["NewLog"].Show();
  node()["Ranking/Scroll View"].Hide();
  const int entry = EnterFight(*wb, player, LoginArea());
  const auto limit = AttackLimit(*wb, wb->gangNumberList[entry], Now());
  if (!std::exchange(att_, false)) co_return;
  if (limit) {
    AppendLine(view_, limit->text);
    co_return void(ShowRefusal(*limit));
  }
  co_await StartFight(entry);
}

Sequence Overload::StartFight(int entry) {
  Player& player = CurrentPlayer();
  const float bossAtStart = DuskBossOf(*wb, wb->copyLV).hp;
  const GangGroup before = wb->gangNumberList[entry];
  DuskResult result = FightDusk(player, *wb, entry, Now());
  netError_ = true;
  ShowBossFight(view_, Canvas()["NewLog"], player, result.boss.introduce,
                BossOnView(result.boss.nickName, result.boss.level, result.boss.maxHp), bossAtStart);
  co_await SendFight(*wb, before, wb->gangNumberList[entry], result.end == BossFightEnd::Won, Now());
  MusicPlayer::instance->Play("Battle");
  SaveGame(SaveReason::kCloudCopy);
  // A write that failed does not undo the fight, which has cost the player a try: it is played out and saved, and
  // the tip has said that the board does not hold it.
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
