// The deify list: the daily upload of the player's entry and the outer city's page that shows it.
#include "game/bosses/deify_list.h"

#include "backend/backend.h"
#include "backend/operator.h"
#include "engine/record.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/online/daily_reset.h"
#include "game/online/login_role.h"
#include "support/game_test.h"

namespace biluo {
namespace {

// The nick ends in the id, so a test can find a row in the rendered text and compare its position
// with the others. By default a row comes from server 1 and shows as Android.
DeifyGroup Entry(int id, float power, int server = 1, bool ios = false) {
  DeifyGroup entry;
  entry.id = id;
  entry.nick = Cat("封神", id);
  entry.ce = power;
  entry.server = server;
  entry.ios = ios;
  return entry;
}

TEST(DeifyList, ShowsThePowersAboveTheLineStrongestFirst) {
  DeifyBase list;
  // Entry 3 falls below the line at 9e18, while 1e19 passes it. Entry 4 has server 0: it is
  // counted as a line but hidden while the last argument is false. The visible order is therefore
  // 2, 1, 5, which puts player 5 third although four lines are counted.
  list.numberlist = {Entry(1, 1e19f), Entry(2, 2e19f, 3, true), Entry(3, 9e18f), Entry(4, 5e19f, 0), Entry(5, 1e19f)};
  EXPECT_EQ(DeifyListLines(list), 4) << "the test build's entry counts toward the lines";
  const std::string text = DeifyListText(list, 5, DeifyListLines(list), false);
  EXPECT_THAT(text, HasSubstr("当前全服战力排行为第 3 名"));
  EXPECT_LT(text.find("封神2"), text.find("封神1"));
  EXPECT_LT(text.find("封神1"), text.find("封神5")) << "equal powers keep their order";
  EXPECT_THAT(text, Not(HasSubstr("封神3")));
  EXPECT_THAT(text, Not(HasSubstr("封神4")));
  EXPECT_THAT(text, HasSubstr("3区</color>Lv.255<color=purple> 封神2</color>:[<color=#ee0099>苹果</color>]"));
  EXPECT_THAT(text, HasSubstr("[<color=#00c0ffff>安卓</color>]"));
  // An id that has no entry gets rank 0, not an error or a last place.
  EXPECT_THAT(DeifyListText(list, 99, 4, false), HasSubstr("排行为第 0 名"));
  // More lines than entries kept: only what is kept is listed.
  EXPECT_EQ(CountOf(DeifyListText(list, 5, 4, false), "\n第"), 3);
  // With the last argument true, the entry of server 0 is listed as well.
  EXPECT_THAT(DeifyListText(list, 4, 4, true), HasSubstr("封神4"));
  EXPECT_EQ(DeifyListText(DeifyBase{}, 1, 0, false), "<color=red>NULL</color>");
}

// The second put with id 7 replaces server and power in place, but ios stays true from the first.
TEST(DeifyList, AnEntryIsKeyedByTheRoleIdAndKeepsItsFirstEdition) {
  DeifyBase list;
  PutDeifyEntry(list, Entry(7, 1e19f, 3, true));
  PutDeifyEntry(list, Entry(7, 2e19f, 5, false));
  ASSERT_EQ(list.numberlist.size(), 1U);
  EXPECT_EQ(list.numberlist[0].server, 5);
  EXPECT_EQ(list.numberlist[0].ce, 2e19f);
  EXPECT_TRUE(list.numberlist[0].ios);
}

class DeifyUpload : public GameTest {
 protected:
  // These are the lowest values that pass; each row of the table below misses one of them by a
  // single unit.
  void Qualify() {
    player().level = 500;
    player().log.signCount = 30;
    player().vipscore = 3e7;
  }
  // Reads the document from the backend itself, so the tests see what was really uploaded and not
  // the game's own copy.
  DeifyBase Stored() { return FromJson<DeifyBase>(commands.ShowDocument("DeifyRank", 7)); }
  Operator commands = game.backend().Operate();
};

TEST_F(DeifyUpload, TheSignInUploadsAQualifyingPlayerOnlyAndThePageShowsIt) {
  const struct {
    float level;
    int signIns;
    double score;
  } shortOfIt[] = {{499, 30, 3e7}, {500, 29, 3e7}, {500, 30, 29'999'999}};
  // The loop variable hides the fixture's player(), hence CurrentPlayer() in the body.
  for (const auto& player : shortOfIt) {
    CurrentPlayer().level = player.level;
    CurrentPlayer().log.signCount = player.signIns;
    CurrentPlayer().vipscore = player.score;
    ResetCount(CurrentPlayer());
    game.Wait(1);
    EXPECT_TRUE(Stored().numberlist.empty()) << player.level << " " << player.signIns << " " << player.score;
  }
  Qualify();
  // The uploaded ce is taken from the player's ce2.
  player().ce2 = 2e19f;
  ResetCount(player());
  game.Wait(1);
  ASSERT_EQ(Stored().numberlist.size(), 1U);
  EXPECT_EQ(Stored().numberlist[0].id, LoginRole::instance->pdd.roleId);
  EXPECT_EQ(Stored().numberlist[0].ce, 2e19f);
  // A second daily reset must update the existing entry, not add another.
  ResetCount(player());
  game.Wait(1);
  EXPECT_EQ(Stored().numberlist.size(), 1U) << "one entry a player";

  game.Find("Fight/CityPanel").Show();
  game.Find("Fight/CityPanel/DeifyRank").Show();
  game.Wait(1);
  EXPECT_THAT(game.TextAt("Fight/CityPanel/DeifyRank/Scroll View/Viewport/Content/Text"),
              HasSubstr("当前全服战力排行为第 1 名"));
  game.Press("Fight/CityPanel/DeifyRank/ExChange");
  EXPECT_EQ(game.Tip(), "每天签到时会自动上传");
}

TEST_F(DeifyUpload, ThePageAsksNothingBelowLevel350) {
  player().level = 349;
  int reads = 0;
  // Returning nullopt lets the request go on to the backend; the hook only counts those that name
  // the document.
  game.intercept = [&reads](const HttpRequest& request) -> std::optional<HttpReply> {
    if (Contains(request.body, "DeifyRank")) ++reads;
    return std::nullopt;
  };
  game.Find("Fight/CityPanel").Show();
  game.Find("Fight/CityPanel/DeifyRank").Show();
  game.Wait(1);
  EXPECT_EQ(game.Tip(), "350级以上才可以参加此活动");
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(game.TextAt("Fight/CityPanel/DeifyRank/Scroll View/Viewport/Content/Text"), "<color=red>NULL</color>");
}

}  // namespace
}  // namespace biluo
