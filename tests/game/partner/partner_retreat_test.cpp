// Closed cultivation from the cave's button: the backend's clock stamps the start, the server clock decides the end,
// and the settlement pays the idle monster's kills.
#include <gmock/gmock.h>

#include "backend/backend.h"
#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/number_format.h"
#include "game/core/records/player.h"
#include "game/online/backend_request.h"
#include "game/online/login_role.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_equipment.h"
#include "game/partner/partner_fight_panel.h"
#include "game/partner/partner_retreat.h"
#include "game/partner/partner_retreat_requests.h"
#include "game/partner/partner_tables.h"
#include "game/partner/partner_window.h"
#include "partner_test.h"
#include "support/server_process.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr char kButton[] = "Partner/Other/DongFuPanel/Closed";
const DateTime kStart(2027, 3, 1, 9, 0);

// The server's Unix seconds at a China time.
int ServerSeconds(DateTime chinaTime) { return static_cast<int>((chinaTime - TimeSpan::Hours(8)).EpochSeconds()); }

// The tips shown, the newest first, closing each.
std::vector<std::string> CloseTips(HeadlessGame& game) {
  std::vector<std::string> tips;
  // The tip is read anew after each press, because closing one uncovers the one beneath it; an
  // empty text means none is left.
  for (std::string tip = game.Tip(); !tip.empty(); tip = game.Tip()) {
    tips.push_back(PlainText(tip));
    game.Press("@tip");
  }
  return tips;
}

// Starts each test in the cave with a level 10 partner and no retreat running. Tests set the start
// and the clocks through the helpers, then drive the cave's button or call the settlement
// directly.
class PartnerRetreat : public PartnerTest {
 protected:
  void SetUp() override {
    PartnerTest::SetUp();
    partner().level = 10;  // the cave opens
    // The level was written straight into the record, so the window has to refresh before the cave
    // can be opened by a press.
    PartnerWindow::instance->UpdateTopUI();
    game.Press("Partner/DownFunction/Other");
    monster_ = *PartnerFight::instance->tables().FindMonster(partner().autoMapBattle);
  }

  // A retreat that began at kStart, and the server clock as the game last saw it.
  void RetreatFor(TimeSpan length) {
    // The start is kept in Unix seconds, and zero stands for no retreat running.
    partner().log.closedTime = ServerSeconds(kStart);
    SetServerClock(kStart + length);
  }
  void SetServerClock(DateTime time) {
    // Two clocks move together here: the one the backend answers with, and the server time the
    // game last saw. A test that wants them to disagree must set one alone.
    game.SetClock(time);
    LoginRole::instance->nowtime = time;
  }
  // Presses the button and waits for the backend's time.
  void PressClosed() {
    game.Press(kButton);
    game.Wait(0.5);
  }
  std::vector<std::string> Toasts() const {
    std::vector<std::string> shown;
    for (const Node& toast : game.Find("Partner/ToastTip").children()) {
      if (toast.shown()) shown.push_back(PlainText(toast.text("Text").value()));
    }
    return shown;
  }

  // The monster the partner idles on. Expected coins and experience are computed from its rewards,
  // so the tests follow the tables when those change.
  Monster2 monster_;
};

TEST_F(PartnerRetreat, EnteringStampsTheBackendsTimeAndLocksTheButtonUntilConfirmed) {
  SetServerClock(kStart);
  PressClosed();
  EXPECT_FALSE(game.Find(kButton).button().interactable());
  EXPECT_EQ(Tip(), kEnterQuestion);
  EXPECT_EQ(partner().log.closedTime, 0) << "nothing before the answer";
  game.Press("@tip/Return");
  EXPECT_EQ(partner().log.closedTime, ServerSeconds(kStart));
  // Nine o'clock plus the ten hours of a partner without bonuses gives 19:00.
  EXPECT_EQ(Tip(), "已经进入修炼。。。\n预计2027/03/01/19:00:00结束");
  EXPECT_TRUE(game.Find(kButton).button().interactable());

  // Declined, the lock lifts after five seconds.
  SetServerClock(kStart + TimeSpan::Hours(1));
  CloseTips(game);
  PressClosed();
  EXPECT_EQ(Tip(), "本次修炼还有9小时0分钟结束\n是否提前结束");
  // Pressing the tip itself closes it without an answer; its Return button is the one that
  // confirms.
  game.Press("@tip");
  // PressClosed has already waited half a second, so the button is checked 4.5 and then 5.5
  // seconds after the press, on either side of the lock's five.
  game.Wait(4);
  EXPECT_FALSE(game.Find(kButton).button().interactable());
  game.Wait(1);
  EXPECT_TRUE(game.Find(kButton).button().interactable());
  EXPECT_EQ(partner().log.closedTime, ServerSeconds(kStart));
}

TEST_F(PartnerRetreat, EndingEarlyAsksWithTheWholeMinutesLeftAndPaysTheTimeSpent) {
  const struct {
    // 420 minutes and 30 seconds leave 179.5 minutes of the ten hours, told as 2:59 because the
    // half minute is dropped. In the second case 179 seconds leave 597 minutes and one second,
    // told as 9:57.
    TimeSpan spent;
    const char* question;
  } cases[] = {{TimeSpan{420 * 60 + 30}, "本次修炼还有2小时59分钟结束\n是否提前结束"},
               {TimeSpan{179}, "本次修炼还有9小时57分钟结束\n是否提前结束"}};
  for (const auto& [spent, question] : cases) {
    // Clears the settlement's tips from the case before, so that the question is the newest tip
    // when it is read.
    CloseTips(game);
    RetreatFor(spent);
    PressClosed();
    EXPECT_EQ(Tip(), question);
    game.Press("@tip/Return");
    // Outlasts the button's lock, so the next case can press again.
    game.Wait(5);
  }
  // 179 seconds are one short of paying.
  EXPECT_EQ(Tip(), kTooShortTip);
  EXPECT_EQ(partner().log.closedTime, ServerSeconds(kStart)) << "the retreat goes on";
  // All from the first case: 25230 seconds at one kill per ten seconds. The second case must add
  // nothing.
  EXPECT_EQ(partner().killoff, 2523);
}

// The reply's time stamps only a new retreat: until another reply moves the server clock, the retreat runs on.
TEST_F(PartnerRetreat, TheServerClockAsLastSeenDecidesTheEndNotTheReply) {
  RetreatFor(TimeSpan::Hours(1));
  // Only the backend's clock jumps a day ahead. Had the reply decided the end, the ten hours would
  // be over and the retreat settled without a question.
  game.SetClock(kStart + TimeSpan::Days(1));
  PressClosed();
  EXPECT_EQ(Tip(), "本次修炼还有9小时0分钟结束\n是否提前结束");
  EXPECT_EQ(LoginRole::instance->nowtime, kStart + TimeSpan::Hours(1));
  EXPECT_EQ(partner().log.closedTime, ServerSeconds(kStart));
}

TEST_F(PartnerRetreat, ThreeMinutesPayEighteenKillsAndNoPiece) {
  const float coins = partner().lingshi, moreExp = partner().moreExp;
  const size_t pieces = bag().equipmentlist.size();
  // 180 seconds are the shortest retreat that pays: 18 kills at ten seconds each. Pieces are drawn
  // once per 400 seconds, so this length holds no draw at all.
  RetreatFor(TimeSpan{180});
  PressClosed();
  game.Press("@tip/Return");
  EXPECT_EQ(partner().log.closedTime, 0);
  EXPECT_EQ(partner().killoff, 18);
  EXPECT_EQ(partner().lingshi, coins + static_cast<float>(18 * monster_.lingshi));
  EXPECT_EQ(bag().equipmentlist.size(), pieces);
  // The experience comes in after the first tip, so the level it brings is told between that and the second.
  EXPECT_THAT(CloseTips(game),
              ElementsAre("修炼结束！历时0小时3分钟，共击杀18只妖兽",
                          Cat("获得 ", PartnerNum2(static_cast<float>(18 * monster_.exp) * moreExp), "点经验\n获得 ",
                              PartnerNum2(static_cast<double>(18 * monster_.lingshi)), "K币\n0件装备"),
                          "恭喜你升到 11 级", "获得0件装备\n自动分解0件获得0K币"));
}

TEST_F(PartnerRetreat, ALongAbsenceSettlesTheLimitWithoutAQuestion) {
  partner().maxExp = 1e12f;  // no cap, no level
  RetreatFor(TimeSpan::Days(3));
  PressClosed();
  EXPECT_EQ(partner().log.closedTime, 0);
  // Three days are cut to the limit of 600 minutes, at six kills a minute.
  EXPECT_EQ(partner().killoff, 600 * 6);
  EXPECT_EQ(Tip(), "修炼结束！历时10小时0分钟，共击杀3600只妖兽");
  // 36000 seconds are 90 draws of 1.05 pieces.
  EXPECT_EQ(bag().equipmentlist.size(), 94U);
  EXPECT_EQ(bag().equipmentlist.back().made, "修炼怪物掉落");
}

TEST_F(PartnerRetreat, DismantledPiecesPayLevelTimesQualityAndNeverReachTheBag) {
  partner().maxExp = 1e12f;
  // One switch for each quality, from 1 at index 0 to 5 at index 4; with all of them on, no piece
  // may be kept.
  partner().log.clearlist = {true, true, true, true, true};
  const float coins = partner().lingshi;
  PartnerBag& partnerBag = bag();
  // The length is passed in directly, so the start only has to be non-zero to mark a retreat as
  // running. Settling clears the mark, which is why it is set again before the second call.
  partner().log.closedTime = 1;
  const std::optional<RetreatEarnings> earnings =
      SettleRetreat(partnerBag, partner(), monster_, TimeSpan::Hours(10), kStart);
  ASSERT_TRUE(earnings);
  EXPECT_TRUE(partnerBag.equipmentlist.empty());
  EXPECT_EQ(earnings->pieces, 94);
  EXPECT_EQ(earnings->dismantled, 94);
  // The monster's level is rounded down to a multiple of ten to find the row, as 47 would give 40;
  // the pieces take their level from that row.
  const int pieceLevel = EquipmentRow(monster_.level / 10 * 10)->Int(2);
  // Qualities are random between 1 and 5, so the proceeds can only be bounded: every piece at
  // quality 1 below, every piece at quality 5 above.
  EXPECT_GE(earnings->proceeds, 94 * pieceLevel);
  EXPECT_LE(earnings->proceeds, 94 * pieceLevel * 5);
  // Both sums are added as integers and converted to float once, so the expected value is rounded
  // only there.
  EXPECT_EQ(partner().lingshi, coins + static_cast<float>(3600 * monster_.lingshi + earnings->proceeds));
  EXPECT_EQ(SettlementTips(*earnings)[0], Cat("获得94件装备\n自动分解94件获得", earnings->proceeds, "K币"));

  // Only the switched-on qualities.
  partner().log.clearlist = {false, false, false, false, true};
  partner().log.closedTime = 1;
  const RetreatEarnings some = *SettleRetreat(partnerBag, partner(), monster_, TimeSpan::Hours(10), kStart);
  // The bag was empty before this call, so what it holds now and what was dismantled must together
  // account for all 94.
  EXPECT_EQ(static_cast<int>(partnerBag.equipmentlist.size()) + some.dismantled, 94);
  for (const Equipment2& piece : partnerBag.equipmentlist) EXPECT_LT(piece.quality, 5);
}

TEST_F(PartnerRetreat, ExperienceStopsAtVipPlusThreeLevelsWithoutOverflowing) {
  const struct {
    int vip;
    float maxExp;
    bool capped;
  } cases[] = {{2, 1, true}, {0, 2, true}, {2, 1e9f, false}, {8, 3e8f, false}};
  for (const auto& [vip, maxExp, capped] : cases) {
    partner().vip = vip;
    partner().maxExp = maxExp;
    partner().log.closedTime = 1;
    const int64_t uncapped = 3600 * monster_.exp;
    const RetreatEarnings earnings = *SettleRetreat(bag(), partner(), monster_, TimeSpan::Hours(10), kStart);
    EXPECT_EQ(earnings.expCapped, capped) << vip << " " << maxExp;
    EXPECT_EQ(earnings.exp, capped ? static_cast<int64_t>(maxExp) * (vip + 3) : uncapped) << vip << " " << maxExp;
  }
  // Only the two capped cases raise a toast, with the percentage following vip: 500 for vip 2 and
  // 300 for vip 0.
  EXPECT_THAT(Toasts(), ElementsAre("经验溢出！最多只能存储500%的经验", "经验溢出！最多只能存储300%的经验"));
}

// The reply comes late, and the player pressed again meanwhile: two questions stand.
TEST_F(PartnerRetreat, TwoStackedQuestionsSettleOneRetreatOnce) {
  RetreatFor(TimeSpan::Hours(1));
  LoginRole& login = *LoginRole::instance;
  // Started directly, since the button is locked after a press and could not raise a second
  // question. The argument is false to ask about ending and true to ask about entering.
  login.Start(AskToRetreat(false));
  game.Wait(0.5);
  const Node first = game.Find("@tip");
  login.Start(AskToRetreat(false));
  game.Wait(0.5);
  const Node second = game.Find("@tip");
  // If both names led to the same tip, the clicks below would answer one question twice and prove
  // nothing about two.
  ASSERT_NE(first, second);
  // The newer question is answered first and settles the hour: 3600 seconds are 360 kills. The
  // older one then finds no retreat running and must not pay again.
  second.button("Return").Click();
  EXPECT_EQ(partner().killoff, 360);
  first.button("Return").Click();
  EXPECT_EQ(partner().killoff, 360);
  EXPECT_THAT(Tip(), HasSubstr("共击杀360只妖兽"));

  // So do two questions of entering: the later one keeps the first start.
  SetServerClock(kStart);
  login.Start(AskToRetreat(true));
  game.Wait(0.5);
  const Node enterFirst = game.Find("@tip");
  SetServerClock(kStart + TimeSpan::Hours(1));
  login.Start(AskToRetreat(true));
  game.Wait(0.5);
  const Node enterSecond = game.Find("@tip");
  // Answered in the order they were asked. The second answer comes an hour later, and without a
  // check for a running retreat it would move the start forward by that hour.
  enterFirst.button("Return").Click();
  enterSecond.button("Return").Click();
  EXPECT_EQ(partner().log.closedTime, ServerSeconds(kStart));
}

TEST_F(PartnerRetreat, ATimeRequestThatFailsOrCannotBeReadChangesNothing) {
  // A failed connection and two replies that are no complete JSON, then two that parse but lack
  // the time. An empty tip stands for a case that must stay silent.
  const struct {
    HttpReply reply;
    std::string tip;
  } cases[] = {{{.error = kHttpCannotConnect}, ForPlayers(kHttpCannotConnect)},
               {{.text = ""}, ""},
               {{.text = R"({"code":200,"ti)"}, ""},
               {{.text = "{}"}, kUnreadableReplyTip},
               {{.text = R"({"code":200})"}, kUnreadableReplyTip}};
  StepRecorder steps(game);
  // Tried without a retreat and with one a day old, which a readable reply would have settled at
  // once.
  for (const bool running : {false, true}) {
    if (running) RetreatFor(TimeSpan::Days(1));
    const int closedTime = partner().log.closedTime;
    for (const auto& [reply, tip] : cases) {
      // Only the time request is answered here; nullopt leaves other requests to their usual
      // handling. The reply is copied into the lambda, so it does not depend on the loop's
      // variable.
      game.intercept = [answer = reply](const HttpRequest& request) -> std::optional<HttpReply> {
        if (request.url.ends_with("time")) return answer;
        return std::nullopt;
      };
      // Steps recorded before this mark belong to earlier cases and must not count as said by this
      // one.
      const size_t mark = steps.Mark();
      PressClosed();
      // Said in the partner's window, or not at all.
      const auto said = steps.Since(mark, {GameStep::Kind::kTip, GameStep::Kind::kPartnerTip});
      if (tip.empty()) {
        EXPECT_THAT(said, IsEmpty()) << reply.text;
      } else {
        EXPECT_THAT(said, ElementsAre(PartnerTip(PlainText(tip)))) << reply.text;
      }
      EXPECT_EQ(partner().log.closedTime, closedTime);
      EXPECT_EQ(partner().killoff, 0);
      CloseTips(game);
      // The failed request leaves the button locked for its five seconds, and a press before that
      // would send nothing.
      game.Wait(5);
    }
  }
  game.intercept = nullptr;
}

TEST_F(PartnerRetreat, TheArtifactRisesForItsMaterialAndIsSaved) {
  game.Press("Partner/Other/DongFuPanel/ArtifactLV");
  EXPECT_EQ(Tip(), "还没有此装备");
  CloseTips(game);

  // Set only after the refusal above, which needs the artifact's slot to be empty.
  partner().level = 60;
  Equipment2 artifact;
  ASSERT_TRUE(CreatArtifact(artifact, partner()));
  partner().equipList[11] = artifact;
  Give("70101", 100);
  game.Press("Partner/Other/DongFuPanel/ArtifactLV");
  EXPECT_EQ(partner().equipList[11].level, 2);
  EXPECT_LT(Held("70101"), 100);
  // Read from the player's packed bag rather than the live one, so a match shows that the upgrade
  // also wrote the save.
  const std::vector<Item2> saved = UnpackItems(CurrentPlayer().bagLoad);
  const auto material = std::ranges::find(saved, std::string("70101"), &Item2::id);
  // Asserted before the iterator is used, since a missing stack would leave it at the end.
  ASSERT_NE(material, saved.end());
  EXPECT_EQ(material->count, Held("70101"));
}

// The real backend on a clock of its own: the retreat outlives the game and is settled by the clock of the next run.
TEST(PartnerRetreatOnAServer, ARetreatSurvivesARestartAndEndsByTheServerClock) {
  // The world belongs to the server and the save to the game. Both outlive the stop and start
  // below, which is what carries the retreat across.
  const TemporaryFolder world, save;
  const ServerProcess server(world.path(), kStart);
  const Backend files(world.path());
  HeadlessGame game({.dataFolder = save.path(), .server = server.url(), .settings = files.ClientSettings()});
  game.NewGame();
  CurrentPlayer().level = 70;
  game.Press("DownFunction/Partner");
  CurrentPlayer().pc.level = 10;
  PartnerWindow::instance->UpdateTopUI();
  game.Press("Partner/DownFunction/Other");
  // The login's time is older than the request's: the retreat starts by the reply.
  server.SetClock(kStart + TimeSpan::Minutes(5));
  game.Press(kButton);
  // A real process answers in its own time, so the test waits for the tip, up to ten seconds,
  // instead of a fixed delay.
  ASSERT_TRUE(game.WaitUntil([&game] { return !game.Tip().empty(); }, 10));
  game.Press("@tip/Return");
  EXPECT_EQ(CurrentPlayer().pc.log.closedTime, ServerSeconds(kStart + TimeSpan::Minutes(5)));
  game.Stop();

  // The retreat began at five past nine, so at 12:25 it has run 3:20. That leaves 6:40 of the ten
  // hours, and 12000 seconds pay 1200 kills.
  server.SetClock(kStart + TimeSpan::Hours(3) + TimeSpan::Minutes(25));
  game.Start();
  game.Dismiss();
  game.Press("DownFunction/Partner");
  game.Press("Partner/DownFunction/Other");
  game.Press(kButton);
  ASSERT_TRUE(game.WaitUntil([&game] { return !game.Tip().empty(); }, 10));
  EXPECT_EQ(PlainText(game.Tip()), "本次修炼还有6小时40分钟结束\n是否提前结束");
  game.Press("@tip/Return");
  EXPECT_EQ(PlainText(game.Tip()), "修炼结束！历时3小时20分钟，共击杀1200只妖兽");
  EXPECT_EQ(CurrentPlayer().pc.log.closedTime, 0);
  EXPECT_EQ(CurrentPlayer().pc.killoff, 1200);
  game.Stop();
}

}  // namespace
}  // namespace biluo
