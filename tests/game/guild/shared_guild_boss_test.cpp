// A guild boss's five days on a server that three games share: one opens it, one fights it, one finishes it by the
// divine punishment on the last day and claims the reward. One engine runs at a time, so they take turns; the server
// is the program biluo-server on a test clock.
#include "backend/backend.h"
#include "backend/operator.h"
#include "engine/files.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/number_format.h"
#include "game/core/records/player.h"
#include "game/guild/gang_join.h"
#include "game/guild/guild_boss.h"
#include "game/guild/guild_document.h"
#include "game/ui/ui_manager.h"
#include "shared_guild.h"
#include "support/game_test.h"
#include "support/server_process.h"

namespace biluo {
namespace {

constexpr char kGuildAccount[] = "GangAccount2";
constexpr char kBoss[] = "Role/Gang/Boss/";
const DateTime kMonday(2026, 3, 2, 10, 0);

// A character of level 300, a week and a bit old and signed in today, in the guild.
void Join(HeadlessGame& game, const std::string& name, DateTime now) {
  game.NewGame(name);
  CurrentPlayer().level = 300;
  CurrentPlayer().log.signlist = {(now - TimeSpan::Hours(200)).Format(kMinutePattern), now.Format(kDayPattern)};
  EnterAndJoin(game);
}

// Attacks, and waits until the fight view offers its way back: the log it shows.
std::string Attack(HeadlessGame& game) {
  Press(game, Cat(kList, "Boss"));
  Press(game, Cat(kBoss, "Button"));
  EXPECT_TRUE(game.WaitUntil([&game] { return game.Find(Cat(kBoss, "Boss/Return")).shown(); }));
  game.Wait(20);  // the replay
  return game.TextAt(Cat(kBoss, "Boss/FightLog/Viewport/Content"));
}

TEST(SharedGuildBoss, OpenedForFiveDaysFoughtByTheMembersAndClaimedAfterTheKill) {
  const TemporaryFolder world;
  const ServerProcess program(world.path() / "server", kMonday);
  const auto moveServerClock = [&program](DateTime chinaTime) { program.SetClock(chinaTime); };
  // The operator's view of the same store.
  const Backend server(world.path() / "server");
  const std::string url = program.url();
  Operator commands = server.Operate();
  commands.ReplaceDocument(kGuildAccount, 1,
                           ToJson(Gang{.gangNickname = "青云帮", .gangId = "G000000001", .mIndex = 0}));
  commands.PublishNotice(1, R"({"guildMasters":"100001"})");
  const auto settings = server.ClientSettings();
  const auto stored = [&commands] { return Getgangdata(commands.ShowDocument(kGuildAccount, 1)).value(); };
  {
    HeadlessGame master({.server = url, .settings = settings});
    Join(master, "青鸾", kMonday);
    Press(master, Cat(kList, "Set"));
    master.Dismiss();
    master.Type("Role/Gang/Set/BossLV/InputField", "6000");
    master.Wait(1);
    EXPECT_EQ(master.Tip(), "boss的等级应在1-5999级");
    master.Dismiss();
    master.Type("Role/Gang/Set/BossLV/InputField", "1");
    master.Wait(1);
    EXPECT_THAT(master.Tip(), HasSubstr("是否确认开启1级的Boss"));
    Press(master, "@tip/Return");
    master.Wait(2);
    EXPECT_EQ(master.Tip(), "开启成功");
    master.Stop();
  }
  Gang gang = stored();
  EXPECT_EQ(gang.copyLV, 1);
  EXPECT_EQ(gang.mIndex, 1);
  EXPECT_EQ(gang.next, "2026-03-07 00:00");
  {
    HeadlessGame fighter({.server = url, .settings = settings});
    moveServerClock(kMonday + TimeSpan::Days(1));
    Join(fighter, "白泽", kMonday + TimeSpan::Days(1));
    const std::string log = Attack(fighter);
    EXPECT_THAT(log, HasSubstr("本次累计输出"));
    EXPECT_THAT(log, HasSubstr("----\n----\n----\n----\n----"));
    EXPECT_FALSE(fighter.Find(Cat(kBoss, "Button")).button().interactable());
    fighter.Stop();
  }
  gang = stored();
  ASSERT_EQ(gang.gangNumberList.size(), 2u);
  GangGroup& fought = gang.gangNumberList[1];
  EXPECT_GT(fought.cycleCount, 0);
  EXPECT_GT(fought.cycleHit, 0);
  EXPECT_THAT(fought.aAttack, HasSubstr("2026-03-03"));
  EXPECT_GT(gang.mIndex, 0);
  // The fighter has kept at it all week.
  fought.cycleCount = 60;
  fought.cycleHit = 1e9f;
  gang.numberOfWIN = {"0_2"};  // an earlier kill at level 2: the punishment rebuilds the boss at that level
  commands.ReplaceDocument(kGuildAccount, 1, ToJson(gang));
  const std::string fighterId = fought.id;

  HeadlessGame last({.server = url, .settings = settings});
  moveServerClock(kMonday + TimeSpan::Days(5));
  Join(last, "玄武", kMonday + TimeSpan::Days(5));
  EXPECT_THAT(Attack(last), HasSubstr("恭喜你触发神罚机制"));
  gang = stored();
  EXPECT_EQ(gang.numberOfWIN, (std::vector<std::string>{"0_2", "1_2"}));
  EXPECT_LE(gang.mIndex, 0);
  EXPECT_DOUBLE_EQ(gang.gangGoldCurrent, 5.0 * GuildBossMaxHp(2));
  EXPECT_THAT(last.TextAt(Cat(kBoss, "Boss/Battle/Enemy/Text")),
              testing::EndsWith(Cat("/", ConvertNum2(GuildBossMaxHp(2)))));
  ASSERT_FALSE(gang.old.empty());

  // With too few rounds of its own the last fighter cannot claim; with enough it is second behind the fighter.
  Press(last, Cat(kBoss, "Boss/Return"));
  EXPECT_THAT(last.Tip(), HasSubstr("当前BOSS累计攻击回合为："));
  last.Dismiss();
  Press(last, Cat(kList, "Boss"));
  Press(last, Cat(kBoss, "GetReward"));
  EXPECT_THAT(last.Tip(), HasSubstr("/50"));
  last.Dismiss();
  Gang snapshot = Getgangdata(gang.old).value();
  snapshot.gangNumberList[2].cycleCount = 50;
  gang.old = Setgangdata(snapshot);
  commands.ReplaceDocument(kGuildAccount, 1, ToJson(gang));
  CurrentPlayer().log.buylog[0] = 5;
  Press(last, Cat(kBoss, "GetReward"));
  EXPECT_THAT(last.Tip(), HasSubstr("本帮齐心协力打败了Lv.2修仙帮长老\n你获得了第2名"));
  EXPECT_EQ(CurrentPlayer().log.buylog[0], 0);
  last.Dismiss();
  last.Wait(2);
  EXPECT_EQ(FindMember(stored(), CurrentPlayer().id)->contribution, 16 * 5000);
  Press(last, "DownFunction/Role");
  Press(last, "UpFunction/FunctionBar_Role/Button (5)");
  Press(last, Cat(kList, "Boss"));
  Press(last, Cat(kBoss, "GetReward"));
  EXPECT_THAT(last.Tip(), HasSubstr("没有可领取的奖励"));
  // The snapshot makes both fighters wardens, the better first.
  EXPECT_EQ(GuildWindow().posts.holders[0], (std::vector<std::string>{fighterId, CurrentPlayer().id}));
  last.Stop();
}

// Festival mode is the operator's, in the notice of the area: off until published, and then each game that starts
// meets "夕" and earns power by its skills, which the attack report counts.
TEST(SharedGuildBoss, FestivalModeComesFromTheNoticeAndIsOffUntilTheOperatorSwitchesItOn) {
  const TemporaryFolder world;
  const ServerProcess program(world.path() / "server", kMonday);
  const Backend server(world.path() / "server");
  Operator commands = server.Operate();
  commands.ReplaceDocument(
      kGuildAccount, 1,
      ToJson(Gang{.gangNickname = "青云帮", .gangId = "G000000001", .copyLV = 5000, .next = "2026-03-07 00:00"}));
  EXPECT_THAT(commands.ShowNotice(1), HasSubstr(R"("newYear":false)"));
  const auto fight = [&](const std::string& name, bool festival) {
    HeadlessGame game({.server = program.url(), .settings = server.ClientSettings()});
    Join(game, name, kMonday);
    CurrentPlayer().maxHp = 1e15f;  // outlives the fixed blows, so that its skills come round
    Attack(game);
    const std::string boss = game.TextAt(Cat(kBoss, "Boss/Battle/Enemy/Name"));
    EXPECT_EQ(Contains(boss, "夕"), festival) << boss;
    EXPECT_EQ(CurrentPlayer().mo.AGWL1 > 0, festival);
    Press(game, Cat(kBoss, "Boss/Return"));
    EXPECT_EQ(Contains(game.Tip(), "当前威力值为："), festival) << game.Tip();
    game.Stop();
  };
  fight("白泽", false);
  commands.PublishNotice(1, R"({"newYear":true})");
  EXPECT_THAT(commands.ShowNotice(1), HasSubstr(R"("newYear":true)"));
  fight("玄武", true);
  commands.PublishNotice(1, R"({"newYear":false})");
  fight("朱雀", false);
}

}  // namespace
}  // namespace biluo
