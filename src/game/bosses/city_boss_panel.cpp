/*
 * Plays the city boss's daily fight, draws its ranking and opens the black market. A fight passes
 * the gates of this page, reads the document into `cwb`, is computed whole on that copy, and is
 * then sent to be booked again on the server's fresh copy before its log is replayed. The
 * sequences work on `cwb` only after Read has returned true. The fight changes `cwb` itself, so
 * whatever needs the state before the fight is taken first.
 */
#include "game/bosses/city_boss_panel.h"

#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/game_config.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/items/shop.h"
#include "game/online/daily_reset.h"
#include "game/online/login_role.h"
#include "game/online/music.h"
#include "game/world/document_checks.h"

namespace biluo {
namespace {

LoginRole& Login() { return *LoginRole::instance; }
DateTime Now() { return Login().nowtime; }

// At this pace a log of 101 lines replays in 7 seconds, as its first line is not replayed, and the
// six closing lines add 0.3 seconds.
const ReplayPace kCityPace = {
    .lineSeconds = 0.07f,
    .closingSeconds = 0.05f,
    .closing = {"----", "----", "每天可以攻打1次", "每次攻打都会根据输出发放相应的魔币",
                "输出只和战力有关，战力越高输出越高", "魔币可在<color=orange>商城》黑市</color>中购买稀有道具"},
};

constexpr char kDamagedCity[] = "账号异常，请联系群主";
constexpr char kFoughtToday[] = "一天只能攻打一次，请明日再来";

// Day 0 is 2020-08-10, so any hour of 2020-08-12 gives 2; the number changes at midnight.
int DayNumber() { return (Now() - DateTime(2020, 8, 10)).WholeDays(); }

// The fight is booked again on the fresh copy, beside whatever others booked meanwhile; "200" pays its coins. True
// after "200".
Task<bool> SendCity(int lv, int64_t hit, bool won) {
  Player& player = CurrentPlayer();
  if (player.level < kCityBossWriterLevel) co_return RefuseWithTip("250级以上才可以参加此活动");
  if (lv <= 0) co_return RefuseWithTip(kDamagedCity);
  // The time and the day are taken once, so that the check and the booking agree on them even when
  // the write ends after midnight.
  const DateTime now = Now();
  const int roleId = Login().pdd.roleId, area = Login().pdd.areaId, day = DayNumber();
  DocumentChange<CityWolrdBoss> change{
      .check = [now, roleId, area, day](const CityWolrdBoss& server) -> std::optional<Refusal> {
        if (server.lv <= 0) return Refusal{.text = kDamagedCity};
        if (server.error) return Refusal{.text = kCityBossMaintenance};
        if (auto refusal = CityFightRefusal(server, now)) return refusal;
        // Entering changes the document, and the check may not, so the entry is tried on a copy.
        // This also finds a fight that the player has booked since the panel read the document.
        CityWolrdBoss tried = server;
        if (!EnterCityFight(tried, CurrentPlayer(), roleId, area, day)) return Refusal{.text = kFoughtToday};
        return std::nullopt;
      },
      .apply =
          [now, roleId, area, day, hit, won](CityWolrdBoss& server) {
            // The entry is dereferenced without a test: the check has to have accepted the same
            // copy first, or there may be none.
            BookCityFight(server, *EnterCityFight(server, CurrentPlayer(), roleId, area, day), hit, won, now);
          }};
  const auto outcome = co_await WriteDocument(AccountType::CityBoss, Checked(AccountType::CityBoss, std::move(change)));
  // Coins are paid only for a booked fight, so a refused or failed write pays nothing although the
  // fight is still replayed.
  if (outcome) CurrentPlayer().AddMB(DemonCoinsOfFight(CurrentPlayer().ce2));
  co_return static_cast<bool>(outcome);
}

}  // namespace

REGISTER_COMPONENT(CityBoss);

void CityBoss::OnCreate() {
  view_ = FightView(Canvas()["NewLog"], FightView::Numbers::Usual);
  node().button("Fight").OnClick([this] { StartFight(); });
  node().button("Shop").OnClick([] { OpenBlackMarket(); });
  node().button("Rank").OnClick([this] { Start(Rank()); });
}

Task<bool> CityBoss::Read() {
  if (auto read = Checked(AccountType::CityBoss, false, co_await ReadDocument<CityWolrdBoss>(AccountType::CityBoss))) {
    cwb = std::move(*read);
  }
  co_return cwb.has_value();
}

void CityBoss::StartFight() {
  node().button("Fight").SetInteractable(false);
  const Player& player = CurrentPlayer();
  if (netError_) ShowRollTip("请重进游戏尝试");
  if (player.level < kCityBossLevel) ShowRollTip("255级才可参与");
  // Read reports whether `cwb` holds a document, not whether this read succeeded. Without the
  // reset, a failed read would let the fight go on with an older copy.
  cwb.reset();
  if (netError_ || !MayFightCityBoss(player)) return;
  AppendLine(view_, "-----");
  Start(WaitOV());
}

Sequence CityBoss::WaitOV() {
  const bool read = co_await Read();
  if (!read) co_return;
  if (cwb->error) co_return void(ShowTip(kCityBossMaintenance));
  if (const auto refusal = CityFightRefusal(*cwb, Now())) co_return void(ShowRefusal(*refusal));
  Canvas()["NewLog"].Show();
  node()["Ranking/Scroll View"].Hide();
  Player& player = CurrentPlayer();
  const auto entry = EnterCityFight(*cwb, player, Login().pdd.roleId, Login().pdd.areaId, DayNumber());
  if (!entry) co_return void(ShowTip(kFoughtToday));
  // Taken before the fight, which books its damage on the same document and so lowers the hit
  // points computed from it.
  const float bossAtStart = CityBossOf(*cwb, WeekNumber(Now())).hp;
  CityResult result = FightCityBoss(player, *cwb, *entry, Now());
  // Set before the first wait after the fight, so that this run starts no second one, whether or
  // not the write succeeds.
  netError_ = true;
  ShowBossFight(view_, Canvas()["NewLog"], player, result.boss.introduce,
                BossOnView(result.boss.nickName, result.boss.level, result.boss.maxHp), bossAtStart);
  co_await SendCity(cwb->lv, result.hit, result.won);
  MusicPlayer::instance->Play("Battle");
  SaveGame(SaveReason::kCloudCopy);
  // A write that failed does not undo the fight, which has cost the player a try: it is played out and saved, and
  // the tip has said that the board does not hold it.
  co_await ReplayFight(view_, std::move(result.log), kCityPace);
  SaveGame();
}

// `cwb` is not reset here: when the read fails after an earlier one succeeded, the ranking is
// drawn from that older document.
Sequence CityBoss::Rank() {
  node()["Ranking/Scroll View"].Show();
  // Awaited on a line of its own: GCC 12 built the awaited test of this sequence into a trap.
  const bool read = co_await Read();
  if (!read) co_return;
  if (cwb->error) co_return void(ShowTip(kCityBossMaintenance));
  node()
      .text("Ranking/Scroll View/Viewport/Content/Text")
      .Set(CityRanking(*cwb, Login().pdd.roleId, CityRankingLines(*cwb), GameConfig::isTestBuild()));
}

void CityBoss::OpenBlackMarket() {
  ShowPage("Shop");
  Shop::instance->OpenShop(Shop::kBlackMarketTab, 1, false, -1);
  ShowTip(
      Cat("黑市使用<color=yellow>魔币</color>进行交易\n无论价格高低，一周只能买<color=yellow>30个</color>商品\n"
          "每周日签到重置30次\n最多可累",
          BlackMarketLimitText(CurrentPlayer())));
}

}  // namespace biluo
