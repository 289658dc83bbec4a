// The guild boss's page of the guild window, "Role/Gang/Boss", and the boss level on the settings page.
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/guild/gang_fight.h"
#include "game/guild/gang_join.h"
#include "game/guild/guild_boss.h"
#include "game/guild/guild_document.h"
#include "game/guild/guild_sync.h"
#include "game/online/login_role.h"
#include "game/online/music.h"

namespace biluo {
namespace {

// The toggle keeps no flag: finding these words in the shown text means that the player's skills
// are on view. The text of "PayerSkill" must therefore contain them and the boss's introduction
// must not, or the button would stop switching.
constexpr char kPlayerSkills[] = "玩家技能";

// Credits a claim's contribution to the claimant's entry in the fresh copy, without holding up the claim.
Sequence SendClaim(int contribution) {
  // A claimant who is no longer in the server's copy is refused without any text. This check is
  // also what lets the change below dereference FindMember.
  DocumentChange<Gang> change{.check = [id = CurrentPlayer().id](const Gang& server) -> std::optional<Refusal> {
                                if (!HasMember(server, id)) return Refusal{};
                                return std::nullopt;
                              },
                              .apply =
                                  [id = CurrentPlayer().id, contribution](Gang& server) {
                                    GangGroup& entry = *FindMember(server, id);
                                    entry.contribution = SaturatingAdd(entry.contribution, contribution);
                                    entry.allCon = SaturatingAdd(entry.allCon, contribution);
                                  }};
  co_await UpdateGangEnumerator(std::move(change), GuildWrite::Change);
}

}  // namespace

void GangJoin::WireBoss() {
  const Node boss = node()["Boss"];
  boss.button("Button").OnClick([this] {
    op = false;
    if (GangFight::instance) GangFight::instance->Fight();
  });
  boss.button("ViewSkill").OnClick([this, boss] {
    // Both texts share one field, and the button names the side that is not shown.
    const auto introduce = boss.text("Introduce");
    const bool showingPlayer = Contains(introduce.value(), kPlayerSkills);
    introduce.Set(showingPlayer ? bossIntroduction_ : LoadText("PayerSkill"));
    boss.text("ViewSkill/Text").Set(showingPlayer ? kPlayerSkills : "BOSS技能");
  });
  // The ranking takes the reward's place until the page is set up again.
  boss.button("Rank").OnClick([this, boss] {
    boss["RankView"].Show();
    boss["GetReward"].Hide();
    StartGuildSequence(GetFightInfo());
  });
  boss.button("GetReward").OnClick([this] { StartGuildSequence(GetReward()); });
  boss.button("Gift").OnClick([this] {
    if (gang) ShowTip(ShopBonusTip(gang->copyLV));
  });
  boss.button("Boss/Return").OnClick([this] {
    MusicPlayer::instance->Play("Normal");
    SelectNode("Content");
    UpdatePanel();
    // Reads the guild again and compares the member's rounds with those noted when the attack
    // began.
    StartGuildSequence(QueryMy());
  });
}

void GangJoin::Boss() {
  if (gang) SelectNode("Boss");
}

void GangJoin::SetUpBoss() {
  const Node boss = node()["Boss"];
  boss["Button"].Show();
  boss["Boss"].Hide();
  boss["RankView"].Hide();
  boss["GetReward"].Show();
  // Without a document the page is still put back to its starting layout, but its texts stay as
  // they were.
  if (!gang) return;
  bossIntroduction_ = BossIntroduction(*gang, LoadText("BOSSSkill"), true);
  boss.text("Introduce").Set(bossIntroduction_);
  boss.text("ViewSkill/Text").Set(kPlayerSkills);
}

void GangJoin::ChangBossLV(const std::string& typed) {
  const auto chosen = ChosenBossLevel(typed);
  // The choice holds either a refusal or a level, so the get below cannot fail once this line is
  // passed.
  if (const auto* refusal = std::get_if<Refusal>(&chosen)) return void(ShowRefusal(*refusal));
  const int level = std::get<int>(chosen);
  ShowConfirm(OpeningQuestion(level), [this, level] { StartGuildSequence(OpenBoss(level)); });
}

// The window is refreshed whatever the write's outcome, but "开启成功" is said only once the opening is written: a
// refused or failed write has told its own error, and the boss is not open.
Sequence GangJoin::OpenBoss(int level) {
  co_await GetGangIEnumerator();
  // The window can close during any wait, so the instance is looked up again after each one.
  if (!GangJoin::instance || !GuildWindow().gang) co_return;
  GangJoin& window = GuildWindow();
  const DateTime now = LoginRole::instance->nowtime;
  const std::string opener = CurrentPlayer().id;
  // Tried on a copy first: a refusal is shown before any write is sent, and the window's document
  // is left as it was.
  Gang tried = *window.gang;
  if (const auto refusal = OpenGuildBoss(tried, level, opener, now)) co_return void(ShowRefusal(*refusal));
  DocumentChange<Gang> change{
      .check = [level, opener, now](const Gang& server) -> std::optional<Refusal> {
        // The check may not alter the server's copy, so it opens the boss on a copy of its own
        // just to learn the refusal. The change then repeats the call with the same level, opener
        // and time.
        Gang opened = server;
        return OpenGuildBoss(opened, level, opener, now);
      },
      .apply = [level, opener, now](Gang& server) { OpenGuildBoss(server, level, opener, now); }};
  const bool sent = co_await UpdateGangEnumerator(std::move(change), GuildWrite::Change);
  if (!GangJoin::instance) co_return;
  // Opened only once written: a write that failed has said so in its own tip.
  if (sent) ShowTip("开启成功");
  GuildWindow().IsJoin();
}

void GangJoin::NoteCycleCount() {
  // Taken before an attack as the base of QueryMy's report. A player who is not listed leaves the
  // earlier base standing.
  const GangGroup* member = gang ? FindMember(*gang, CurrentPlayer().id) : nullptr;
  if (!member) return;
  cCyc = member->cycleCount;
  ShowRollTip(Cat("当前BOSS累计攻击回合为：", cCyc));
}

Sequence GangJoin::QueryMy() {
  co_await GetGangIEnumerator();
  if (!GangJoin::instance || !GuildWindow().gang) co_return;
  GangJoin& window = GuildWindow();
  const GangGroup* member = FindMember(*window.gang, CurrentPlayer().id);
  if (!member) co_return;
  const int rounds = member->cycleCount;
  std::string report;
  // Equal counts mean that the attack did not reach the document. With 12 rounds noted, 12 read
  // back brings the warning, while 17 reports 5 rounds for this attack and 17 in all.
  if (rounds == window.cCyc) {
    report = Cat("你本次攻击可能无效，原因可能是服务器问题或者手机网络问题\n当前BOSS累计攻击回合为：", rounds);
  } else {
    report = Cat("你本次攻击回合为：", rounds - window.cCyc, "\n当前BOSS累计攻击回合为：", rounds);
    if (GangFight::instance && GangFight::instance->newYear) {
      // The gain is measured from the power that GangFight noted before the fight: 100 then and
      // 130 now reports 30.
      const int power = CurrentPlayer().mo.GWL1;
      report = Cat(report, "\n本次威力值为：", power - GangFight::instance->nnn, "\n当前威力值为：", power);
    }
  }
  ShowRollTip(report);
  ShowTip(report).KeepOpenOnTap();
}

Sequence GangJoin::GetFightInfo() {
  co_await GetGangIEnumerator();
  if (!GangJoin::instance || !GuildWindow().gang) co_return;
  GangJoin& window = GuildWindow();
  // Taken after the read, so the ranking comes from the newest document. Nothing waits below, so
  // the reference stays good to the end.
  const Gang& current = *window.gang;
  const std::string& id = CurrentPlayer().id;
  const bool listed = std::ranges::any_of(current.gangNumberList, [&id](const GangGroup& m) { return m.id == id; });
  if (!listed) co_return void(ShowTip("数据错误，请重新登陆"));
  const BossRanking ranking = RankText(id, ByCycleDamage(current.gangNumberList), 20, window.IsMaster());
  const Node boss = window.node()["Boss"];
  boss.text("RankView/Text")
      .Set(Cat(ranking.text, "</color>\n<color=blue>当前输出排行第 ", ranking.rank, " 名</color>"));
  boss.text("Introduce").Set(BossIntroduction(current, LoadText("BOSSSkill"), false));
}

Sequence GangJoin::GetReward() {
  co_await GetGangIEnumerator();
  if (!GangJoin::instance || !GuildWindow().gang) co_return;
  GangJoin& window = GuildWindow();
  Player& player = CurrentPlayer();
  auto claim = ClaimGuildBoss(player, *window.gang, window.IsMaster());
  // A refused claim ends here, before anything is sent or saved and before the page changes.
  if (const auto* refusal = std::get_if<Refusal>(&claim)) co_return void(ShowRefusal(*refusal));
  const GuildClaim& paid = std::get<GuildClaim>(claim);
  // Started but not awaited: the save, the page change and the tips go ahead while the guild is
  // written, and a failed write does not take the claim back.
  StartGuildSequence(SendClaim(paid.contribution));
  SaveGame();
  ShowPage("Fight");
  ShowRollTip(Cat(paid.ranking, "</color>\n", paid.message));
  ShowTip(paid.message);
  window.op = false;
}

}  // namespace biluo
