/*
 * Drives the ranking panel of a headless game and reads back its tips, its visible rows and the
 * place stored in log.lv. Most tests replace the server with a canned reply in game.intercept, set
 * before the panel is opened; the last runs a real server that several players update in turn.
 * Presses go through one helper that waits for the list, so an assertion after it sees the fetched
 * state.
 */
#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/online/login_role.h"
#include "support/game_test.h"
#include "support/server_process.h"

namespace biluo {
namespace {

const std::string kPanel = "TopPanel/RankingPanel/";

// Waits while the panel shows its fetching text. A press that starts no fetch meets the condition
// at once.
void Press(HeadlessGame& game, const std::string& path) {
  game.Dismiss();
  game.Press(path);
  // A real server answers in real time.
  game.WaitUntil([&game] { return game.TextAt(kPanel + "Text") != "排行榜-获取中"; });
}

// An old first sign-in gets past the panel's age limit, so only the level still matters. The list
// must already hold an entry.
void OpenAsVeteran(HeadlessGame& game, float level) {
  CurrentPlayer().level = level;
  CurrentPlayer().log.signlist.front() = "2020-01-01 10:00";
  Press(game, "Top/RankingPanel");
}

// The names in the rows that are shown.
std::vector<std::string> Names(const HeadlessGame& game) {
  std::vector<std::string> names;
  for (const Node& row : game.Find(kPanel + "Ranklist").children()) {
    // Inactive rows are skipped, as they may still hold names from a fuller page.
    if (row.active()) names.push_back(row.text("Name").value());
  }
  return names;
}

// Ids fall as places rise: place 1 has id 100002, place 2 has 100001.
HttpReply ListOf(const std::string& prefix, int rows) {
  QueryValue reply{.code = "200", .time = 1'900'000'000};
  for (int place = 1; place <= rows; ++place) {
    reply.rank.push_back({.rank = place, .roleId = 100'003 - place, .nickName = Cat(prefix, place), .value = 1});
  }
  return {ToJson(reply)};
}

using Rankings = GameTest;

TEST_F(Rankings, OpenAWeekAfterCreationAndFromLevel35) {
  const DateTime created = *DateTime::Parse(player().log.signlist.front());
  // The limit is 168 hours, seven days: one hour less is refused at level 35, and the full time is
  // refused at level 34.
  const struct {
    int hours;
    float level;
    const char* tip;
  } cases[] = {{167, 35, "此功能将于"}, {168, 34, "35级开放排行榜"}, {168, 35, "需要点击右上角的更新"}};
  for (const auto& expected : cases) {
    LoginRole::instance->nowtime = created + TimeSpan::Hours(expected.hours);
    player().level = expected.level;
    Press(game, "Top/RankingPanel");
    EXPECT_THAT(game.Tip(), HasSubstr(expected.tip));
  }
  // The level is still 35 from the last case, enough to open the panel but not to update.
  Press(game, kPanel + "Text/Update");
  EXPECT_EQ(game.Tip(), "100级以上才可以进入排行榜");
}

TEST_F(Rankings, APageShowsOnlyItsOwnRowsAndATabItsOwnNewestList) {
  int levelRows = 30;
  // levelRows is captured by reference, so changing it later changes the next reply.
  game.intercept = [&levelRows](const HttpRequest& request) {
    return Contains(request.body, "\"level\"") ? ListOf("级", levelRows) : ListOf("战", 100);
  };
  OpenAsVeteran(game, 100);
  EXPECT_EQ(player().log.lv, 2);
  // Up on the first page does nothing. With twelve rows a page, two steps down reach 25 to 30.
  for (const char* button : {"Up", "Down", "Down"}) Press(game, kPanel + button);
  EXPECT_THAT(Names(game), testing::ElementsAre("级25", "级26", "级27", "级28", "级29", "级30"));

  // The last page of 100 starts at 97, after eight full ones, and Down stays there.
  for (const char* button : {"Rank2", "Last", "Down"}) Press(game, kPanel + button);
  EXPECT_THAT(Names(game), testing::ElementsAre("战97", "战98", "战99", "战100"));

  levelRows = 1;
  Press(game, kPanel + "Return");
  Press(game, "Top/RankingPanel");
  EXPECT_THAT(Names(game), testing::ElementsAre("级1"));
  // The single row left is not the player's, so the place goes from 2 to 100.
  EXPECT_EQ(player().log.lv, 100);
}

TEST_F(Rankings, OtherPlayersNamesAndSectsShowAsTheyWereTyped) {
  const std::string name = "<color=red><size=48>系统公告</size></color>";
  game.intercept = [&name](const HttpRequest&) {
    QueryValue reply{.code = "200", .time = 1'900'000'000};
    reply.rank.push_back({.rank = 1, .roleId = 100'002, .nickName = name, .value = 1, .artstr = "<b>剑宗"});
    return HttpReply{ToJson(reply)};
  };
  OpenAsVeteran(game, 100);
  const Node row = game.Find(kPanel + "Ranklist/RankItem1");
  // One plain run equal to the typed name means that no tag took effect.
  EXPECT_THAT(ParseRichText(row.text("Name").value()), testing::ElementsAre(TextRun{name}));
  EXPECT_THAT(ParseRichText(row.text("Art").value()), testing::ElementsAre(TextRun{"<b>剑宗"}));
}

TEST_F(Rankings, AnErrorReplyKeepsTheStoredPlace) {
  // Neither 2 nor 100, so an overwritten place would show.
  player().log.lv = 7;
  game.intercept = [](const HttpRequest&) {
    return HttpReply{ToJson(QueryValue{.code = "401", .time = 1'900'000'000})};
  };
  OpenAsVeteran(game, 100);
  EXPECT_THAT(game.Tip(), HasSubstr("账号异常5"));
  EXPECT_EQ(player().log.lv, 7);
}

// One engine runs at a time, so the players take turns.
TEST(SharedRankings, ListThePlayersOfOneServerInOrder) {
  // Declared before the server, so the folder is removed only after the server object is
  // destroyed.
  const TemporaryFolder world;
  const ServerProcess server(world.path());
  // Levels and floors rank the players in opposite orders, so the two tabs can't be confused.
  const struct {
    const char* name;
    float level;
    int floor;
  } players[] = {{"青鸾", 150, 10}, {"白泽", 110, 30}, {"玄龟", 130, 20}};
  for (const auto& entrant : players) {
    HeadlessGame game({.server = server.url()});
    game.NewGame(entrant.name);
    CurrentPlayer().sky = entrant.floor;
    OpenAsVeteran(game, entrant.level);
    Press(game, kPanel + "Text/Update");
    EXPECT_TRUE(game.WaitUntil([&game] { return Contains(game.Tip(), "更新成功"); }));
    // Comparing addresses works because entrant is a reference. Only the last player finds all
    // three listed.
    if (&entrant == &players[2]) {
      Press(game, kPanel + "Return");
      Press(game, "Top/RankingPanel");
      EXPECT_THAT(Names(game), testing::ElementsAre("青鸾", "玄龟", "白泽"));
      EXPECT_EQ(CurrentPlayer().log.lv, 2);
      Press(game, kPanel + "Rank4");
      EXPECT_THAT(Names(game), testing::ElementsAre("白泽", "玄龟", "青鸾"));
      Press(game, kPanel + "Rank3");
      EXPECT_THAT(Names(game), testing::IsEmpty()) << "nobody has a mount";
    }
    game.Stop();
  }
}

}  // namespace
}  // namespace biluo
