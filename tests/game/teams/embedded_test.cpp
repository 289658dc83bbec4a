// The team panels on the game's own backend, with nobody else.
#include "game/core/screen_requests.h"
#include "game/guild/gang_join.h"
#include "game/teams/artifact.h"
#include "game/teams/degenerate.h"
#include "game/teams/disordered.h"
#include "game/teams/teams_test.h"

namespace biluo {
namespace {

// Prepares a strong player who belongs to a guild, since the panels are then entered with no other
// player to help.
class AloneInTheCity : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 420;
    player().log.signCount = 30;
    player().ce = player().ce2 = 2e12f;
    player().attack = 1e13f;
    player().critTime = 1000;
    player().finalHit = 1;
    player().maxHp = 1e20f;
    player().log.signlist.clear();
    // Makes twenty sign-in dates, from "2025-12-01 08:00" to "2025-12-20 08:00", with the day
    // padded to two digits.
    for (int day = 1; day <= 20; ++day)
      player().log.signlist.push_back(Cat("2025-12-", day < 10 ? "0" : "", day, " 08:00"));
    GuildWindow().IsJoin();
    // The guild arrives some time after IsJoin is called, so the test waits up to ten seconds and
    // stops if it has not come.
    ASSERT_TRUE(game.WaitUntil([] { return GuildWindow().gang.has_value(); }, 10));
    game.Dismiss();
  }

  // The second of waiting lets the backend's answer reach the panel before the next step looks at
  // it.
  void Press(const std::string& path) {
    game.Press(path);
    game.Wait(1);
  }
};

// The three documents are told apart by name and number, and each is parsed as its own type. One
// new entry in each shows that the write went to the right place.
TEST_F(AloneInTheCity, EachPanelReadsAndWritesItsOwnDocument) {
  OpenCityDoor(game, "Degenerate");
  Press("Fight/CityPanel/Degenerate/GameObject/ExChange");
  Press("@tip/Return");
  EXPECT_EQ(game.Tip(), "创建队伍成功");
  game.Dismiss();
  EXPECT_EQ(FromJson<TeamALL>(game.backend().Operate().ShowDocument("TEAMCOPY", 3)).teamList.size(), 1u);

  OpenCityDoor(game, "Boss");
  Press("Fight/CityPanel/Boss/Creat");
  game.Choose("Fight/CityPanel/Boss/Dialog/Select", 0);
  Press("@tip/Return");
  EXPECT_EQ(game.Tip(), "创建副本成功");
  game.Wait(10);
  game.Dismiss();
  EXPECT_EQ(FromJson<TeamBoss>(game.backend().Operate().ShowDocument("47203958X260813", 1)).boss.size(), 1u);

  OpenCityDoor(game, "Disordered");
  Press("Fight/CityPanel/Disordered/BG (1)/SignUp");
  Press("@tip/Return");
  EXPECT_THAT(game.Tip(), HasSubstr("报名成功"));
  const auto melee = FromJson<ZhaTianBang>(game.backend().Operate().ShowDocument("SanGUO", 7));
  // Which faction the player lands in does not matter here, so the three lists are added up.
  EXPECT_EQ(melee.zha.numberlist.size() + melee.yun.numberlist.size() + melee.tang.numberlist.size(), 1u);
}

}  // namespace
}  // namespace biluo
