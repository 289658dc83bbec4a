/*
 * Checks the announcements of patrons, which the games share through one document on the server,
 * and the switch in that document that ends a running game. The tests edit the document as an
 * operator, start the poll's coroutines by hand or let frames pass until it comes, and then
 * compare what is stored with what the screen shows. A game takes two parts here: it shows an
 * announcement that is still running, and a listed patron of sufficient level and sign-ins puts up
 * its own. The clock is set where a test depends on the end time.
 */
#include "game/world/broadcast.h"
#include "backend/backend.h"
#include "backend/operator.h"
#include "engine/rich_text.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/online/login_role.h"
#include "support/game_test.h"
#include "support/server_process.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

constexpr char kQuitTip[] = "系统正在维护中，游戏将会在3秒内强制退出\n详情请关注群内公告或者游戏公告13";

SuoNa& Poll() { return *SuoNa::instance; }

// Reads the document from the server on each call, so it shows what was really uploaded and not
// the game's own copy.
SuoNaType Stored(Operator& commands) { return FromJson<SuoNaType>(commands.ShowDocument("SuoNa", 7)); }

// Runs one check now instead of waiting for the next poll; the half second gives its requests time
// to be answered.
void Check(HeadlessGame& game) {
  Poll().Start(Poll().GetSuoNaIEnumerator());
  game.Wait(0.5);
}

TEST(Patrons, AnEntryOrAnEndThatCannotBeReadIsSkipped) {
  // The first three entries lack a name or an id and are passed over. Two full entries carry id 7,
  // and the first of them, 白泽, is taken.
  const SuoNaType document{.effectiveTime = "2024-1-2-9-6-7",
                           .numberlist = {"", "金主", "金主-青鸾", "金主-白泽-7", "金主-青鸾-7"},
                           .radioID = "7"};
  const auto patron = CurrentPatron(document, DateTime(2024, 1, 2, 9, 6, 6));
  ASSERT_TRUE(patron);
  EXPECT_EQ(patron->Announcement(document), "金主冠名大佬 白泽 已上线");
  // The end itself no longer counts: one second earlier the announcement was still running.
  EXPECT_FALSE(CurrentPatron(document, DateTime(2024, 1, 2, 9, 6, 7))) << "over";
  // Empty, too few parts, too many, a month 13 and a letter. The moment asked about is years
  // before any of these dates, so the refusal cannot come from the time being over.
  for (const char* end : {"", "2024-1-2", "2024-1-2-9-6-7-1", "2024-13-2-9-6-7", "2024-1-2-9-6-x"}) {
    SuoNaType broken = document;
    broken.effectiveTime = end;
    EXPECT_FALSE(CurrentPatron(broken, DateTime(2020, 1, 1))) << end;
  }
}

class Broadcast : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 300;
    player().log.signCount = 30;
    // Level and sign-ins must be in the save, since a test that starts the game again gets them
    // from there.
    SaveGame();
  }
  Operator commands = game.backend().Operate();
};

TEST_F(Broadcast, APatronAnnouncesItselfOnceARunForAMinuteAndNeverSeesIt) {
  commands.EditDocument("SuoNa", 7, R"({"numberlist":["金主-青鸾-100001"]})");
  game.SetClock(DateTime(2027, 1, 2, 9, 5, 7));
  Check(game);
  EXPECT_EQ(Stored(commands).radioID, "100001");
  // One minute after the clock set above is 9:06:07, but the seconds move on while the game runs,
  // so they are left open here and compared with the game's own time below.
  EXPECT_THAT(Stored(commands).effectiveTime, testing::StartsWith("2027-1-2-9-6-"));
  EXPECT_EQ(Stored(commands).effectiveTime,
            (LoginRole::instance->nowtime + TimeSpan::Minutes(1)).Format("yyyy-M-d-H-m-s"));
  EXPECT_FALSE(game.Find("SuoNa").shown());

  // An edit replaces just the fields it names: the list stays, and the patron would still qualify,
  // so an id that stays empty shows that this run has had its turn.
  commands.EditDocument("SuoNa", 7, R"({"radioID":""})");
  Check(game);
  EXPECT_EQ(Stored(commands).radioID, "") << "once a run";
  // A new run may announce again.
  game.Start();
  Check(game);
  EXPECT_EQ(Stored(commands).radioID, "100001");
}

// A patron's game shows the current announcement first, and only then, once per run, puts up its own.
TEST_F(Broadcast, APatronAnnouncesItselfOnlyAfterTheCurrentAnnouncement) {
  commands.EditDocument("SuoNa", 7,
                        R"({"numberlist":["金主-青鸾-100001","金主-白泽-100002"],"radioID":"100002",)"
                        R"("effectiveTime":"2027-1-2-9-6-7"})");
  game.SetClock(DateTime(2027, 1, 2, 9, 5, 7));
  StepRecorder steps(game);
  const size_t mark = steps.Mark();
  Check(game);
  EXPECT_THAT(steps.Since(mark, {GameStep::Kind::kRollTip, GameStep::Kind::kRequest}),
              testing::ElementsAre(Request("login"), RollTip("金主冠名大佬 白泽 已上线")));
  EXPECT_EQ(Stored(commands).radioID, "100002");
  // The current announcement ends a minute after the clock set above, and a poll comes about every
  // 83 seconds, so 110 seconds are enough for the patron's turn to come.
  EXPECT_TRUE(game.WaitUntil([this] { return Stored(commands).radioID == "100001"; }, 110));
}

// Every game holds the password of the document, so what it says came from another player.
TEST_F(Broadcast, AnAnnouncementShowsItsTagsAsText) {
  game.SetClock(DateTime(2027, 1, 2, 9, 5, 7));
  commands.EditDocument("SuoNa", 7,
                        R"({"numberlist":["<color=red>金主-<size=48>青鸾-100002"],"radioID":"100002",)"
                        R"("effectiveTime":"2027-1-2-9-6-7","suffix":"</size>系统公告"})");
  Check(game);
  ASSERT_TRUE(game.Find("SuoNa").shown());
  // A single run with no style of its own means that no tag took effect: color and size, opened in
  // the title and the name and closed in the suffix, all come out as letters.
  EXPECT_THAT(ParseRichText(game.TextAt("SuoNa/Text")),
              testing::ElementsAre(TextRun{"<color=red>金主冠名大佬 <size=48>青鸾 </size>系统公告"}));
}

TEST_F(Broadcast, OnlyAListedVeteranPatronUploads) {
  const struct {
    int level;
    int signIns;
    // Each case misses one condition and meets the other two: level 299 of 300, 29 sign-ins of 30,
    // and a list with another player's id.
    const char* list;
  } refusals[] = {{299, 30, "金主-青鸾-100001"}, {300, 29, "金主-青鸾-100001"}, {300, 30, "金主-青鸾-100002"}};
  for (const auto& refusal : refusals) {
    commands.EditDocument("SuoNa", 7, Cat(R"({"numberlist":[")", refusal.list, R"("]})"));
    player().level = refusal.level;
    player().log.signCount = refusal.signIns;
    // Starts the uploading part directly, so the refusal has to come from that part itself.
    Poll().Start(Poll().UpdateSuoNaEnumerator());
    game.Wait(0.5);
    EXPECT_EQ(Stored(commands).radioID, "") << refusal.level << " " << refusal.signIns;
  }
  // The last case left level 300 and 30 sign-ins, and the list now names this player, so the error
  // flag alone stops the upload.
  commands.EditDocument("SuoNa", 7, R"({"error":true,"numberlist":["金主-青鸾-100001"]})");
  Poll().Start(Poll().UpdateSuoNaEnumerator());
  game.Wait(0.5);
  EXPECT_EQ(game.Tip(), "系统正在维护中，请关注群内公告或者游戏公告14");
  EXPECT_EQ(Stored(commands).radioID, "");
}

TEST_F(Broadcast, TheSwitchEndsTheGameAtTheNextPollWhateverThePlayerDoes) {
  player().level = 1;  // no broadcast check
  int polls = 0;
  // Counts the polls by the account named in the request and returns no reply, so the request goes
  // on to the backend.
  game.intercept = [&polls](const HttpRequest& request) -> std::optional<HttpReply> {
    if (Contains(request.body, R"("account":"SuoNa")")) ++polls;
    return std::nullopt;
  };
  EXPECT_TRUE(game.WaitUntil([&polls] { return polls == 1; }, 90));
  // 5001 frames are 83.35 seconds at 60 frames a second: after 83.25 the second poll has not come,
  // 0.2 later it has.
  game.Wait(SuoNa::kPollFrames / 60.0 - 0.1);
  EXPECT_EQ(polls, 1);
  game.Wait(0.2);
  EXPECT_EQ(polls, 2) << "every 5001 frames";
  EXPECT_TRUE(game.running());

  commands.EditDocument("SuoNa", 7, R"({"error":true})");
  EXPECT_TRUE(game.WaitUntil([this] { return game.Tip() == kQuitTip; }, 90));
  EXPECT_EQ(Poll().suona.error, true);
  // Counted from the tip, the game still runs after 4.9 seconds and has ended by 5.1.
  game.Wait(4.9);
  EXPECT_TRUE(game.running());
  game.Wait(0.2);
  EXPECT_FALSE(game.running());
}

// One engine runs at a time, so the players take turns on the server.
TEST(SharedBroadcast, APatronOnlineIsAnnouncedToTheOthers) {
  const TemporaryFolder world;
  const ServerProcess server(world.path());
  Operator commands = Backend(world.path()).Operate();
  EXPECT_EQ(Stored(commands).suffix, "已上线") << "seeded at the first start";
  commands.EditDocument("SuoNa", 7, R"({"numberlist":["金主-青鸾-100001"]})");
  const auto settings = Backend(world.path()).ClientSettings();
  {
    // The block ends the patron's game before the next one is made; what passes between them is
    // the document on the server.
    HeadlessGame patron({.server = server.url(), .settings = settings});
    patron.NewGame("青鸾");
    CurrentPlayer().level = 300;
    CurrentPlayer().log.signCount = 30;
    Check(patron);
    EXPECT_EQ(Stored(commands).radioID, "100001");
    patron.Stop();
  }

  HeadlessGame other({.server = server.url(), .settings = settings});
  other.NewGame("白泽");
  // At level 130 this player takes part in the check but is no patron. The first check runs with
  // the setting off and must show nothing, though the announcement is there.
  CurrentPlayer().level = 130;
  CurrentPlayer().xo.suona = false;
  Check(other);
  EXPECT_FALSE(other.Find("SuoNa").shown()) << "switched off in the settings";
  CurrentPlayer().xo.suona = true;
  Check(other);
  EXPECT_TRUE(other.Find("SuoNa").shown());
  EXPECT_EQ(other.TextAt("SuoNa/Text"), "金主冠名大佬 青鸾 已上线");
  EXPECT_THAT(other.BattleLog(), HasSubstr("金主冠名大佬 青鸾 已上线"));
  // The banner is gone within three seconds, while the line stays in the battle log.
  other.Wait(3);
  EXPECT_FALSE(other.Find("SuoNa").shown());
  EXPECT_EQ(Stored(commands).radioID, "100001") << "not a patron: no upload";
  other.Stop();
}

}  // namespace
}  // namespace biluo
