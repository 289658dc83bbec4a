/*
 * Carries one attack on the guild boss from the button to the replay. Fight starts Attack, which
 * reads the guild afresh and applies the day's gates; StartFight then works out the whole fight at
 * once on the window's document, sets up the view and sends the result as a change to the server's
 * copy. The log is replayed only after that write succeeds. The waiting steps run on LoginRole, so
 * they look for the window again after a wait, while the replay runs on the panel itself.
 */
#include "game/guild/gang_fight.h"

#include <utility>

#include "engine/strings.h"
#include "game/bosses/fight_log.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/guild/gang_join.h"
#include "game/guild/guild_boss.h"
#include "game/guild/guild_document.h"
#include "game/guild/guild_sync.h"
#include "game/online/login_role.h"
#include "game/online/music.h"
#include "protocol/encryption_code.h"
#include "protocol/notice_text.h"

namespace biluo {
namespace {

constexpr float kSignInDays = 2;  // an attack needs a sign-in within so many days

const ReplayPace kGuildPace = {
    .lineSeconds = 0.2f,
    .closingSeconds = 0.05f,
    .closing = {"----", "----", "----", "----", "----"},
};

DateTime Now() { return LoginRole::instance->nowtime; }

// The operator switches festival mode on in the notice of the player's area, which the game reads when it starts.
bool FestivalInNotice() {
  // No notice, or one whose text cannot be unpacked, simply means no festival.
  const auto& notice = LoginRole::instance->notice;
  return notice && NoticeText(EncryptionCode::TryDecompressString(notice->playerData1).value_or("")).Festival();
}

bool SignedInLately(const Player& player, DateTime now) {
  if (player.log.signlist.empty()) return false;
  // Only the last entry is looked at, and a date that does not parse counts as no sign-in. Two
  // days are 172800 seconds, so a sign-in 47 hours old passes and one 49 hours old does not.
  const auto last = DateTime::Parse(player.log.signlist.back());
  return last && (now - *last).seconds <= static_cast<int64_t>(kSignInDays * 86400);
}

}  // namespace

REGISTER_COMPONENT(GangFight);

void GangFight::OnCreate() { view_ = FightView(node()["Boss/Boss"], FightView::Numbers::Usual); }

// The namespace is spelled out because this method hides the free function of the same name.
void GangFight::AppendLine(std::string text) { biluo::AppendLine(view_, std::move(text)); }

void GangFight::Fight() {
  // Set as soon as a fight has been worked out, before its write, so a second fight is turned away
  // even if that write failed.
  if (netError_) return ShowRollTip("请重进游戏尝试");
  node()["Boss/Boss/Return"].Hide();
  AppendLine("修仙帮天下第一！");
  // The panel is a parameter, not a capture: a coroutine keeps its parameters, while the captures
  // would go with the temporary lambda.
  StartGuildSequence([](GangFight* panel) -> Sequence {
    co_await panel->Attack();
    // Every ending leaves a way back from the fight view.
    if (GangFight::instance == panel) panel->node()["Boss/Boss/Return"].Show();
  }(this));
}

Sequence GangFight::Attack() {
  const bool read = co_await GetGangIEnumerator();
  if (!read || !GangJoin::instance || !GuildWindow().gang) co_return;
  GangJoin& window = GuildWindow();
  // Must come before the fight, which changes the count that the report is measured from.
  window.NoteCycleCount();
  Gang& gang = *window.gang;
  Player& player = CurrentPlayer();
  if (gang.mIndex <= 0) {
    co_return void(ShowTip(kBossBeatenAlready));
  }
  if (player.log.battleGang < 0) co_return void(ShowTip("签到之后才可以参与攻打，每次签到只能打1次"));
  node()["Boss/Boss"].Show();
  node()["Boss/RankView"].Hide();
  GangGroup* member = FindMember(gang, player.id);
  if (!member) co_return ShowRollTip(kNotListedForBoss);
  member->nickname = player.nickName;
  member->level = player.level;
  member->art = player.artstr;
  if (AttackedToday(*member, Now())) {
    AppendLine("攻打次数已经上限，请明日再来");
    co_return ShowRollTip("攻打次数已经上限，请明日再来");
  }
  // Reads and clears the flag in one step, so two taps that both waited for a read cannot both
  // start a fight.
  if (!std::exchange(att_, false)) co_return;
  co_await StartFight();
}

Sequence GangFight::StartFight() {
  Gang& gang = *GuildWindow().gang;
  Player& player = CurrentPlayer();
  const DateTime now = Now();
  GangGroup& member = *FindMember(gang, player.id);
  member.dayHit = 0;
  member.dayCount = 0;
  member.aAttack = now.Format(kMinutePattern);
  // The attack itself goes on, because it was started on LoginRole and not on this panel.
  StopAllSequences();  // a replay under way
  if (GuildRests(gang, now)) sa_ = true;
  if (sa_) co_return;
  if (!SignedInLately(player, now)) co_return void(ShowTip("签到之后才可以参与攻打，每次签到只能打1次"));
  node().button("Boss/Button").SetInteractable(false);
  newYear = FestivalInNotice();
  nnn = player.mo.GWL1;
  // The entry's place in the list, from its address: the third member gives 2. The same index then
  // picks the entry from the copy made before the fight and from the fought document.
  const int entry = static_cast<int>(&member - gang.gangNumberList.data());
  // Copied before the fight alters the document. The check compares the server with it, and it
  // supplies the member's entry from before the attack.
  const Gang fought = gang;
  GuildFightResult fight = FightGuildBoss(player, gang, entry, now, newYear);
  netError_ = true;

  const Node view = node()["Boss/Boss"];
  view.image("MapProgress/Image").SetFill(1);
  view.text("MapProgress/Text").Set("1/1");
  view_.ShowExp(player);
  const GuildBoss shown = fight.killed ? GuildBossOf(gang.copyLV, gang.mIndex, newYear) : fight.boss;
  view_.ShowFighters(player, BossOnView(shown.nickName, static_cast<float>(shown.level), shown.maxHp),
                     Cat("Lv.", shown.level, " ", shown.nickName, "[BOSS]"));
  view_.ShowHp(Side::Enemy, fight.killed ? 0 : fight.boss.hp);
  view_.ClearLog();
  MusicPlayer::instance->Play("Battle");

  // The attack is made again on the fresh copy: the damage that others dealt meanwhile stays, and the share and a
  // kill are booked from all of it.
  DocumentChange<Gang> change{
      .check = [fought, id = player.id](const Gang& server) { return CheckAttackOn(server, fought, id); },
      .apply = [before = fought.gangNumberList[entry], after = gang.gangNumberList[entry],
                booked = GuildFightResult{.killed = fight.killed, .drained = fight.drained},
                now](Gang& server) { ApplyAttack(server, before, after, booked, now); }};
  // Saved before the wait, so the player's side does not hang on how the guild's write ends.
  SaveGame(SaveReason::kCloudCopy);
  const bool sent = co_await UpdateGangEnumerator(std::move(change), GuildWrite::BossAttack);
  if (!sent || GangFight::instance != this) co_return;
  SaveGame();
  // The replay outlives this function, so the log and the figures are handed over as parameters.
  // Being started on the panel, it is what StopAllSequences ends at the next fight.
  Start([](GangFight* panel, FightLog log, bool punished, float bossMaxHp) -> Sequence {
    co_await ReplayFight(panel->view_, std::move(log), kGuildPace);
    SaveGame();
    if (punished) {
      // The divine punishment leaves the boss below nothing: its bar empty and its figure negative, against the
      // maximum of the boss it was rebuilt as.
      float damage = 0;
      if (GangJoin::instance && GuildWindow().gang) {
        // The damage of all members in this cycle, not of the player alone: 300 and 200 against a
        // maximum of 400 make -500 over 400.
        for (const GangGroup& each : GuildWindow().gang->gangNumberList) damage += each.cycleHit;
      }
      panel->view_.ShowBar(Side::Enemy, 0);
      panel->node().text("Boss/Boss/Battle/Enemy/Text").Set(Cat("-", ConvertNum2(damage), "/", ConvertNum2(bossMaxHp)));
    }
  }(this, std::move(fight.log), fight.punished, shown.maxHp));
}

}  // namespace biluo
