/*
 * Tests the team lobby with several players who take turns on one server. The shared state is a
 * stored TeamALL document that holds the teams, a count of teams created and the maintenance
 * switches. Players change it by pressing a button and confirming the question; the tests then
 * check both the screen and the stored document. Some tests edit the document between opening the
 * panel and confirming, so that the screen is out of date when the change is tried. The last test
 * checks the page and membership rules on a lobby built in memory.
 */
#include "game/teams/degenerate.h"

#include <limits>

#include "engine/numbers.h"
#include "game/teams/teams_test.h"

namespace biluo {
namespace {

constexpr char kLobby[] = "Fight/CityPanel/Degenerate/";

TeamALL Stored(const TeamServer& server) { return FromJson<TeamALL>(server.Operate().ShowDocument("TEAMCOPY", 3)); }

// Answers the question on the screen, then waits a second so that the change is stored and its tip
// is up.
void Confirm(HeadlessGame& game) {
  game.Press("@tip/Return");
  game.Wait(1);
}

bool Shown(HeadlessGame& game, const std::string& path) { return game.Find(kLobby + path).shown(); }

std::string Slot(int slot) { return Cat(kLobby, "TeamALL/Viewport/Content/Button (", slot); }

TEST(Lobby, PlayersCreateJoinLeaveAndDisbandTeamsThatEveryoneSees) {
  TeamServer server;
  server.Turn("青鸾", [](HeadlessGame& game) {
    OpenCityDoor(game, "Degenerate");
    EXPECT_TRUE(Shown(game, "TeamALL"));
    EXPECT_FALSE(game.Find(Slot(0)).shown()) << "no team yet";
    game.Press(Cat(kLobby, "GameObject/ExChange"));
    EXPECT_EQ(game.Tip(), "是否要创建属于自己的队伍");
    Confirm(game);
    EXPECT_EQ(game.Tip(), "创建队伍成功");
    EXPECT_TRUE(Shown(game, "GameObject/Destroy"));
    EXPECT_FALSE(Shown(game, "GameObject/Exit"));
    EXPECT_FALSE(Shown(game, "TeamALL"));
  });
  const TeamALL created = Stored(server);
  ASSERT_EQ(created.teamList.size(), 1u);
  EXPECT_EQ(created.copyIndex, 1);
  // The count goes from 0 to 1 and also picks the id.
  EXPECT_EQ(created.teamList[0].id, TeamIds().at(1)) << "entry 0 is never taken";
  EXPECT_EQ(created.teamList[0].leaderNick, "青鸾");
  EXPECT_EQ(created.teamList[0].level, 100);
  // The creator is the first member as well as the leader, so a new team has one member and not
  // none.
  EXPECT_EQ(created.teamList[0].leader, created.teamList[0].numberList.at(0).id);

  for (const char* name : {"白泽", "玄武"}) {
    server.Turn(name, [](HeadlessGame& game) {
      OpenCityDoor(game, "Degenerate");
      EXPECT_EQ(game.TextAt(Slot(0) + "/Nick"), "青鸾");
      EXPECT_EQ(game.TextAt(Slot(0) + "/Level"), "100级");
      game.Press(Slot(0));
      EXPECT_EQ(game.Tip(), "是否要加入<青鸾>的个队伍");
      Confirm(game);
      EXPECT_EQ(game.Tip(), "成功加入<青鸾>的队伍");
      EXPECT_TRUE(Shown(game, "GameObject/Exit"));
      EXPECT_FALSE(Shown(game, "GameObject/Destroy"));
    });
  }
  // The creator and the two who joined make three.
  EXPECT_EQ(Stored(server).teamList.at(0).numberList.size(), 3u);

  server.Turn("白泽", [](HeadlessGame& game) {
    OpenCityDoor(game, "Degenerate");
    EXPECT_EQ(game.TextAt(Cat(kLobby, "BOSSALL/Viewport/Content/Count")), "队员：3/10");
    game.Press(Cat(kLobby, "GameObject/Exit"));
    Confirm(game);
    OpenCityDoor(game, "Degenerate");
    EXPECT_EQ(game.TextAt(Slot(0) + "/Count"), "2/10") << "outside again";
  });
  server.Turn("青鸾", [](HeadlessGame& game) {
    OpenCityDoor(game, "Degenerate");
    game.Press(Cat(kLobby, "GameObject/Destroy"));
    Confirm(game);
  });
  EXPECT_TRUE(Stored(server).teamList.empty());
  // The count stays at 1 when the team is gone, so the next team does not get the same id again.
  EXPECT_EQ(Stored(server).copyIndex, 1) << "only grows";
}

TEST(Lobby, TheSwitchesStopEveryChangeAndARightIsCheckedOnTheFreshCopy) {
  TeamServer server;
  server.Turn("青鸾", [](HeadlessGame& game) {
    OpenCityDoor(game, "Degenerate");
    game.Press(Cat(kLobby, "GameObject/ExChange"));
    Confirm(game);
  });
  server.Turn("白泽", [&server](HeadlessGame& game) {
    OpenCityDoor(game, "Degenerate");
    // The panel is already open when the switch is set, so the refusal must come from a copy read
    // at the time of confirming. The edit replaces the fields it names and leaves the team in
    // place.
    server.Operate().EditDocument("TEAMCOPY", 3, R"({"error":true})");
    game.Press(Slot(0));
    Confirm(game);
    EXPECT_EQ(game.Tip(), "正在维护中，暂时不可使用此功能");
    EXPECT_EQ(Stored(server).teamList.at(0).numberList.size(), 1u);
    // A refresh under the switch changes nothing on the screen and writes nothing.
    game.Dismiss();
    game.Press(Cat(kLobby, "GameObject/Down"));
    game.Wait(1);
    EXPECT_TRUE(game.Find(Slot(0)).shown());

    server.Operate().EditDocument("TEAMCOPY", 3, R"({"error":false})");
    game.Press(Slot(0));
    Confirm(game);
    // The leader's button is only hidden from a member: pressed anyway, it writes nothing.
    game.Dismiss();
    // Shown by hand to get past the screen: the right to disband has to be checked again when the
    // player confirms.
    game.Find(Cat(kLobby, "GameObject/Destroy")).Show();
    game.Press(Cat(kLobby, "GameObject/Destroy"));
    Confirm(game);
    EXPECT_EQ(Stored(server).teamList.size(), 1u);
  });
  server.Turn("青鸾", [&server](HeadlessGame& game) {
    OpenCityDoor(game, "Degenerate");
    server.Operate().EditDocument("TEAMCOPY", 3, R"({"error":true})");
    game.Press(Cat(kLobby, "GameObject/Destroy"));
    Confirm(game);
    EXPECT_EQ(game.Tip(), "") << "a disband under the switch ends without a word";
    EXPECT_EQ(Stored(server).teamList.size(), 1u);
    // The second switch also stops a disband, but this one tells the player about it. The first is
    // turned off in the same edit, so that the two are tested apart.
    server.Operate().EditDocument("TEAMCOPY", 3, R"({"error":false,"Eexit":true})");
    game.Press(Cat(kLobby, "GameObject/Destroy"));
    Confirm(game);
    EXPECT_EQ(game.Tip(), "正在维护中，暂时不可使用此功能");
    EXPECT_EQ(Stored(server).teamList.size(), 1u);
  });
  // A team that is gone by the time the player confirms.
  server.Turn("玄武", [&server](HeadlessGame& game) {
    OpenCityDoor(game, "Degenerate");
    game.Press(Slot(0));
    // The team vanishes between the question and the answer. The tip names the missing id, and
    // joining must not bring the team back.
    server.Operate().EditDocument("TEAMCOPY", 3, R"({"teamList":[]})");
    Confirm(game);
    EXPECT_EQ(game.Tip(), Cat("数据异常，没有找到此队伍", TeamIds().at(1)));
    EXPECT_TRUE(Stored(server).teamList.empty());
  });
}

// A count of teams created that names no entry of the id list is a damaged lobby: it offers nothing and takes no team,
// and once mended, teams are created again.
TEST(Lobby, ACountOfTeamsOutsideTheIdListIsADamagedLobby) {
  TeamServer server;
  int ids = 0;
  server.Turn("青鸾", [&ids](HeadlessGame&) { ids = ToInt(TeamIds().size()); });
  // A new team takes the entry after the count. From -1 that would be entry 0, from -2 a negative
  // one, and the largest int has no successor; a count equal to the size is already one past the
  // last entry.
  for (const int damaged : {-1, -2, std::numeric_limits<int>::min(), ids, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(damaged);
    server.Operate().EditDocument("TEAMCOPY", 3, Cat(R"({"copyIndex":)", damaged, "}"));
    server.Turn("青鸾", [&server, damaged](HeadlessGame& game) {
      OpenCityDoor(game, "Degenerate");
      EXPECT_EQ(game.Tip(), "-账号数据错误711");
      EXPECT_FALSE(Shown(game, "TeamALL"));
      game.Dismiss();
      // The create button is shown by hand, so the creating step has to refuse the damaged count
      // by itself; it does so with its own error number and leaves the count as it was.
      game.Find(Cat(kLobby, "GameObject/ExChange")).Show();
      game.Press(Cat(kLobby, "GameObject/ExChange"));
      Confirm(game);
      EXPECT_EQ(game.Tip(), "-账号数据错误9");
      EXPECT_EQ(Stored(server).copyIndex, damaged);
      EXPECT_TRUE(Stored(server).teamList.empty());
    });
  }
  server.Operate().EditDocument("TEAMCOPY", 3, R"({"copyIndex":0})");
  server.Turn("青鸾", [&server](HeadlessGame& game) {
    OpenCityDoor(game, "Degenerate");
    game.Press(Cat(kLobby, "GameObject/ExChange"));
    Confirm(game);
    EXPECT_EQ(game.Tip(), "创建队伍成功");
    EXPECT_EQ(Stored(server).teamList.at(0).id, TeamIds().at(1)) << "entry 0 is never handed out";
  });
}

// The page start and the player's team, on documents made by hand.
TEST(LobbyRules, PagesClampAndTheLastTeamOfTheOrderIsThePlayers) {
  // The start is held between 0 and the last index: 30 of 25 gives 24 and -10 gives 0. An empty
  // list has no last index, and the answer is then -1.
  EXPECT_EQ(ClampPageStart(0, 0), -1);
  EXPECT_EQ(ClampPageStart(30, 25), 24);
  EXPECT_EQ(ClampPageStart(-10, 25), 0);
  TeamALL lobby;
  const auto team = [](const std::string& id, std::vector<std::string> members) {
    // The first member named becomes the leader; a team without members has an empty one.
    TeamCopy copy{.id = id, .leader = members.empty() ? "" : members.front()};
    for (const std::string& member : members) copy.numberList.push_back({.id = member});
    return copy;
  };
  lobby.teamList = {team("a", {"1"}), team("b", {"2", "1", "3"}), team("c", {"4", "1"})};
  // Player 1 is in three teams. Ordered by size, b has three members, c two and a one, so a comes
  // last. The result is its index in teamList, which is 0, and not its place in that order.
  EXPECT_EQ(PlayersTeam(lobby, "1"), 0u) << "the order is b, c, a";
  EXPECT_EQ(ViewOf(lobby, "2"), LobbyView::Leader);
  EXPECT_EQ(ViewOf(lobby, "3"), LobbyView::Member);
  EXPECT_EQ(ViewOf(lobby, "9"), LobbyView::Outside);
}

}  // namespace
}  // namespace biluo
