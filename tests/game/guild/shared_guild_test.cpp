// Three players of one area group on a server of their own. One engine runs at a time, so they take turns.
#include "shared_guild.h"
#include "backend/backend.h"
#include "backend/operator.h"
#include "engine/files.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/records/player.h"
#include "game/guild/gang_join.h"
#include "game/guild/guild_document.h"
#include "game/online/login_role.h"
#include "game/ui/ui_manager.h"
#include "support/game_test.h"
#include "support/server_process.h"

namespace biluo {
namespace {

constexpr char kGuildAccount[] = "GangAccount2";

// Brings a new character to level 130, a week and a bit old, and into the guild.
void Join(HeadlessGame& game, const std::string& name) {
  game.NewGame(name);
  CurrentPlayer().level = 130;
  CurrentPlayer().gold = 1e15f;
  CurrentPlayer().log.signlist = {(game.Clock() - TimeSpan::Hours(200)).Format(kMinutePattern)};
  EnterAndJoin(game);
}

TEST(SharedGuild, ThreePlayersOfOneAreaGroupShareOneGuild) {
  const TemporaryFolder world;
  const ServerProcess server(world.path());
  Operator commands = Backend(world.path()).Operate();
  commands.ReplaceDocument(kGuildAccount, 1, ToJson(Gang{.gangNickname = "青云帮", .gangId = "G000000001"}));
  commands.PublishNotice(1, R"({"guildMasters":"100001"})");
  const auto settings = Backend(world.path()).ClientSettings();
  const auto stored = [&commands] { return Getgangdata(commands.ShowDocument(kGuildAccount, 1)).value(); };
  {
    HeadlessGame master({.server = server.url(), .settings = settings});
    Join(master, "青鸾");
    ASSERT_TRUE(GuildWindow().IsMaster());
    Press(master, Cat(kList, "Set"));
    master.Dismiss();
    master.Type("Role/Gang/Set/Notice/InputField", "今晚集合");
    master.Wait(1);
    master.Stop();
  }
  {
    HeadlessGame donor({.server = server.url(), .settings = settings});
    Join(donor, "白泽");
    EXPECT_THAT(donor.TextAt("Role/Gang/Content/Text"), HasSubstr("公告：今晚集合"));
    EXPECT_FALSE(GuildWindow().IsMaster());
    GuildWindow().atd = 0;
    Press(donor, Cat(kList, "Builds"));
    Press(donor, "Role/Gang/Build/Buildings/Gold");
    Press(donor, "Role/Gang/Build/Donate");
    Press(donor, "Role/Gang/Build/DonatePanel/3");
    Press(donor, "@tip/Return");
    donor.Wait(2);
    EXPECT_EQ(donor.Tip(), "捐献成功，失去金币 30.0兆");
    donor.Stop();
  }
  HeadlessGame third({.server = server.url(), .settings = settings});
  Join(third, "玄武");
  EXPECT_THAT(third.TextAt("Role/Gang/Content/Text"), HasSubstr("人数：3\n资金：30.0兆"));
  Press(third, Cat(kList, "Member"));
  EXPECT_EQ(third.TextAt("Role/Gang/Member/Viewport/Content/GangGroupItem0/nickname"), "玄武");
  EXPECT_EQ(third.TextAt("Role/Gang/Member/Viewport/Content/GangGroupItem1/identity"), "<color=red>帮主</color>");
  Press(third, "Role/Gang/Member/Viewport/Content/GangGroupItem0");
  EXPECT_EQ(third.Tip(), "不能查看自己的信息");
  third.Dismiss();
  // The donor's save went up with the donation; the master never uploaded one.
  Press(third, "Role/Gang/Member/Viewport/Content/GangGroupItem2");
  ASSERT_TRUE(third.Find("Role/Gang/Member/View").shown());
  EXPECT_THAT(third.TextAt("Role/Gang/Member/View/introduce"), HasSubstr("Lv.130 白泽"));
  EXPECT_THAT(third.TextAt("Role/Gang/Member/View/introduce"), Not(HasSubstr("金币")));
  EXPECT_FALSE(third.Find("Role/Gang/Member/View/Please").shown());
  // The member's gems, without the controls that would act on one's own.
  Press(third, "Role/Gang/Member/View/ViewGem");
  ASSERT_TRUE(third.Find("ShowGem").shown());
  EXPECT_THAT(third.TextAt("ShowGem/Text2 (6)"), HasSubstr("白泽"));
  EXPECT_FALSE(third.Find("ShowGem/Sure").shown());
  Press(third, "ShowGem/Return");
  Press(third, "Role/Gang/Member/Viewport/Content/GangGroupItem2");
  Press(third, "Role/Gang/Member/View/Return");
  Press(third, "Role/Gang/Member/Viewport/Content/GangGroupItem1");
  EXPECT_EQ(third.Tip(), "该玩家没有在服务器存档");
  EXPECT_FALSE(third.Find("Role/Gang/Member/View").shown());
  third.Dismiss();
  Press(third, "Role/Gang/Member/Return");
  Press(third, Cat(kList, "Set"));
  EXPECT_FALSE(third.Find("Role/Gang/Set").shown());

  // Named a master too, the third sees the member's gold and the door to dismissing the member.
  commands.PublishNotice(1, Cat(R"({"guildMasters":"100001-)", LoginRole::instance->pdd.roleId, R"("})"));
  third.Start();
  third.Dismiss();
  Press(third, "DownFunction/Role");
  Press(third, "UpFunction/FunctionBar_Role/Button (5)");
  third.Dismiss();
  ASSERT_TRUE(GuildWindow().IsMaster());
  Press(third, Cat(kList, "Member"));
  Press(third, "Role/Gang/Member/Viewport/Content/GangGroupItem2");
  EXPECT_THAT(third.TextAt("Role/Gang/Member/View/introduce"), HasSubstr("Lv.130 白泽"));
  EXPECT_THAT(third.TextAt("Role/Gang/Member/View/introduce"), HasSubstr("金币"));
  EXPECT_TRUE(third.Find("Role/Gang/Member/View/Please").shown());
  third.Stop();

  const Gang gang = stored();
  ASSERT_EQ(gang.gangNumberList.size(), 3u);
  EXPECT_EQ(gang.gangNumberList[1].contribution, 300000);
  EXPECT_EQ(gang.gangNotice, "今晚集合");
}

// A world that its operator has only started: the first player of the area leads the guild until the notice names
// other masters.
TEST(SharedGuild, OnANewServerTheFirstPlayerOfTheAreaLeads) {
  const TemporaryFolder world;
  const ServerProcess server(world.path());
  const auto settings = Backend(world.path()).ClientSettings();
  {
    HeadlessGame first({.server = server.url(), .settings = settings});
    Join(first, "青鸾");
    EXPECT_TRUE(GuildWindow().IsMaster());
    EXPECT_THAT(first.TextAt("Role/Gang/Content/Text"), HasSubstr("人数：1"));
    first.Stop();
  }
  HeadlessGame second({.server = server.url(), .settings = settings});
  Join(second, "白泽");
  EXPECT_FALSE(GuildWindow().IsMaster());
  EXPECT_THAT(second.TextAt("Role/Gang/Content/Text"), HasSubstr("人数：2"));
  Press(second, Cat(kList, "Member"));
  ASSERT_TRUE(second.Find("Role/Gang/Member").shown());
  EXPECT_EQ(second.TextAt("Role/Gang/Member/Viewport/Content/GangGroupItem1/identity"), "<color=red>帮主</color>");
  Press(second, "Role/Gang/Member/Return");
  // The membership outlives a restart.
  second.Start();
  second.Dismiss();
  Press(second, "DownFunction/Role");
  Press(second, "UpFunction/FunctionBar_Role/Button (5)");
  EXPECT_FALSE(second.Find(Cat(kList, "Join")).shown());
  EXPECT_THAT(second.TextAt("Role/Gang/Content/Text"), HasSubstr("人数：2"));
  // Named by the operator, another master takes over.
  Backend(world.path()).Operate().PublishNotice(1, R"({"guildMasters":"100002"})");
  second.Start();
  second.Dismiss();
  Press(second, "DownFunction/Role");
  Press(second, "UpFunction/FunctionBar_Role/Button (5)");
  EXPECT_TRUE(GuildWindow().IsMaster());
  second.Stop();
}

}  // namespace
}  // namespace biluo
