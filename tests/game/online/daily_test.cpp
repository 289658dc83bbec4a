// The sign-in, the monthly cards and the earnings of an absence.
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/online/get_net_time.h"
#include "game/online/login_role.h"
#include "game/ui/ui_manager.h"
#include "support/game_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

using testing::Contains;
using testing::Not;

// A day without a holiday bonus, which the other dates are measured against.
const DateTime kOrdinaryDay(2031, 7, 10, 10);

int64_t CountById(const char* id) {
  const ItemPtr stack = Bag().FindItemById(id);
  return stack ? ToLong(stack->count) : 0;
}

class SignIn : public GameTest {
 protected:
  // Level 35 and a roomy bag let a sign-in through, so a test that wants a refusal takes one of
  // them away.
  void SetUp() override {
    GameTest::SetUp();
    player().art = Art::TianShan;
    player().level = 35;
    player().log.maxItemBagCount = 200;
    GoTo(kOrdinaryDay);
  }

  // The device's clock and the time that the login keeps are separate, and both must move for the
  // game to see one date.
  void GoTo(DateTime day) {
    game.SetClock(day);
    LoginRole::instance->nowtime = day;
  }

  // An empty bag, and a history in which the next sign-in is the nth.
  void Arrange(int nth) {
    Bag().itemList.clear();
    // One entry stays at the front and nth - 1 dates follow, so for the 5th the list holds five.
    // The dates start at 2030-01-02 and lie before the days used here, so none passes for today's
    // sign-in.
    player().log.signlist.resize(1);
    for (int day = 1; day < nth; ++day) {
      player().log.signlist.push_back((DateTime(2030, 1, 1) + TimeSpan::Days(day)).Format("yyyy-MM-dd"));
    }
  }

  // Only presses the button. The rewards come in stages as time passes, so a test can look in
  // between; Sign waits until the panel has closed.
  void Begin() {
    game.Dismiss();
    game.Find("TopPanel/RankingPanel").Hide();
    game.Find("TopPanel/SettingPanel").Show();
    game.Press("TopPanel/SettingPanel/Sign");
  }

  void Sign() {
    Begin();
    game.Wait(3);
    EXPECT_FALSE(game.Find("SignPanel").active());
  }
};

TEST_F(SignIn, IsRefusedBelowLevel35WithoutFivePlacesAndTwiceADay) {
  const auto refused = [this](const char* why) {
    // A refusal must also leave the history as it was, not just say why.
    const size_t days = player().log.signlist.size();
    Sign();
    EXPECT_THAT(game.BattleLog(), HasSubstr(why));
    EXPECT_EQ(player().log.signlist.size(), days);
  };
  player().level = 34;
  refused("当前需要35级才可以签到");
  player().level = 35;
  // Leaves exactly four free places, one too few; the added one below makes the same sign-in
  // succeed.
  player().log.maxItemBagCount = static_cast<float>(Bag().itemList.size() + 4);
  refused("至少需要5个格子才能领取");

  player().log.maxItemBagCount += 1;
  player().skycount = 0;
  Sign();
  EXPECT_EQ(player().skycount, 10);
  EXPECT_THAT(game.BattleLog(), HasSubstr("扫荡仙界"));
  // Starts again so that the new date is read from the save.
  game.Start();
  EXPECT_EQ(player().log.signlist.back(), "2031-07-10");
  // With room in the bag again, only the date can be the reason for the refusal.
  player().log.maxItemBagCount = 200;
  refused("你已经签到过了");
}

TEST_F(SignIn, PaysByCycleDayVipAndHoliday) {
  const struct {
    int nth, vip;
    DateTime day;
    const char* signItem;
    int multiplier, tickets, pages, stones, scales;
  } cases[] = {{1, 0, kOrdinaryDay, "6001403", 1, 8, 0, 0, 0},
               {2, 0, {2031, 5, 20}, "6001394", 1, 1, 0, 0, 0},
               {5, 0, {2031, 10, 7}, "6001395", 4, 8, 60, 0, 0},
               {9, 13, {2032, 1, 1}, "6001396", 12, 36, 0, 1320, 156}};
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.nth);
    Arrange(expected.nth);
    player().vip = expected.vip;
    GoTo(expected.day);
    Begin();
    // Counted straight after the press, so what the later stages pay is not mixed in.
    EXPECT_EQ(CountById(expected.signItem), expected.multiplier);
    EXPECT_EQ(CountById("6001336"), expected.tickets);
    EXPECT_EQ(game.Count("天罚残页"), expected.pages);
    EXPECT_EQ(game.Count("六级原石"), expected.stones);
    EXPECT_EQ(game.Count("龙鳞"), expected.scales);
    game.Wait(3);
  }
}

TEST_F(SignIn, PaysEachFullCycleOnce) {
  // The 30th, 60th, 90th and 120th sign-ins pay 30, 50, 100 and 100; the 29th and 31st pay
  // nothing. Arrange empties the bag, so each count stands for one sign-in.
  for (const auto& [nth, paid] : {std::pair{29, 0}, {30, 30}, {31, 0}, {60, 50}, {90, 100}, {120, 100}}) {
    Arrange(nth);
    Sign();
    EXPECT_EQ(CountById("6001362"), paid) << nth;
  }
  // Arrange leaves this record alone, so it gathers an entry for each cycle paid: the 120th
  // sign-in closes cycle 120 / 30 = 4.
  EXPECT_EQ(player().log.signvip, "1-30+2-50+3-100+4-100+");
}

TEST_F(SignIn, ACardCountsSignInsAndOneWithBadDatesIsSkipped) {
  // Both cards are on, but only the 30-day one gets dates.
  player().cardlv = player().cardLV = true;
  player().log.vipstartdate30 = "2024-05-01";
  player().log.vipenddate30 = "2024-05-03";
  const float souls = player().killDogCount;
  // The dates are two days apart, so the card pays for two sign-ins, though they lie years back
  // and five days pass between the two. The third sign-in adds nothing and ends the card.
  for (const auto& [day, payments] : {std::pair{0, 1}, {5, 2}, {6, 2}}) {
    GoTo(kOrdinaryDay + TimeSpan::Days(day));
    Sign();
    EXPECT_EQ(player().killDogCount - souls, 50'000 * payments);
    EXPECT_EQ(game.Count("龙血石"), 10 * payments);
  }
  EXPECT_FALSE(player().cardlv);
  EXPECT_THAT(game.BattleLog(), HasSubstr("黄金月卡已经到期"));
  // The card without dates has paid nothing and has not held up the other.
  EXPECT_EQ(game.Count("青龙宝珠"), 0);
}

TEST_F(SignIn, TheLastSaveHoldsTheDiamondCardsPay) {
  player().cardLV = true;
  player().log.vipstartdate60 = "2031-07-01";
  player().log.vipenddate60 = "2031-07-31";
  Sign();
  // Both values are read from the save: the pay itself and the start date, which one sign-in moves
  // on by a day.
  game.Start();
  EXPECT_EQ(game.Count("青龙宝珠"), 10);
  EXPECT_EQ(player().log.vipstartdate60, "2031-07-02");
}

TEST_F(SignIn, WithoutAReplyTheStoredPlacesPayAndTheScreenIsFreed) {
  Arrange(1);
  LogSetting& log = player().log;
  // The places from before, which have to serve because no request gets an answer.
  log.lv = 1, log.ce = 19, log.sky = 20, log.end = 99;
  game.intercept = [](const HttpRequest&) { return HttpReply{.error = kHttpTimedOut}; };
  StepRecorder steps(game);
  Sign();
  // The download's own tip says why; nothing more is said of it.
  EXPECT_THAT(steps.all(), Contains(biluo::Tip(std::string(kHttpTimedOut))));
  EXPECT_THAT(steps.all(), Not(Contains(RollTip(HasSubstr("排行榜获取失败")))));
  // The 8 is the plain pay of a first sign-in, as in the table of days above, and the other five
  // amounts come for the places: 1022 in all.
  EXPECT_EQ(CountById("6001336"), 8 + 600 + 156 + 156 + 54 + 48);
  EXPECT_EQ(CountById("6001564"), 63 + 34 + 30 + 5 + 3);
  EXPECT_EQ(CountById("6001249"), 19);
}

TEST_F(SignIn, VipEssenceComesInItsPeriodAndGrowsWithTheScoreAtVip13) {
  const struct {
    // At VIP 11 the essence comes on the 9th and 11th sign-in but not the 10th, and the sand on
    // the 9th alone. VIP 7 gets neither.
    int vip, nth, essences, sand;
  } cases[] = {{7, 9, 0, 0}, {11, 9, 1, 1}, {11, 10, 0, 0}, {11, 11, 1, 0}, {13, 9, 4, 2}};
  for (const auto& expected : cases) {
    SCOPED_TRACE(Cat(expected.vip, " ", expected.nth));
    Arrange(expected.nth);
    Begin();
    // The closing step falls between 1.9 and 2.9 seconds. The bag is emptied and the VIP level set
    // just before it, so earlier stages leave no trace in the counts.
    game.Wait(1.9);
    // Only the closing step is measured.
    Bag().itemList.clear();
    player().vip = expected.vip;
    player().vipscore = 3'500'000;
    game.Wait(1);
    EXPECT_EQ(game.Count("神级宝石精华"), expected.essences);
    EXPECT_EQ(game.Count("星河紫砂"), expected.sand);
  }
}

using Absence = SignIn;

// Energy grows by one a second from 30 seconds on and stops at 86,400. With maxExp at 1440 the
// experience per minute is easy to read: 10 at level 59.5 (30 seconds give 5), 5 at 60, 0.1 at 254
// and 0.3 at 255, where 1440 minutes give 432.
TEST_F(Absence, IsCreditedFromThirtySecondsUpToADay) {
  const DateTime left = kOrdinaryDay;
  const struct {
    int seconds;
    float level, energy, experience;
  } cases[] = {{-600, 59, 0, 0}, {29, 59, 0, 0},        {30, 59.5f, 30, 5},
               {60, 60, 60, 5},  {600, 254, 600, 1.0f}, {90'000, 255, 86'400, 432}};
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.seconds);
    game.Dismiss();
    player().log.exittime = left.Format(GetNetTime::timeformat);
    player().level = expected.level;
    player().maxExp = 1440;
    player().exp = player().energy = 0;
    // The absence is this time less the exit time, so the first case has a clock that went
    // backwards by ten minutes.
    LoginRole::instance->nowtime = left + TimeSpan{expected.seconds};
    GetNetTime::instance->DecryptTimer();
    EXPECT_EQ(player().energy, expected.energy);
    if (expected.experience == 0) {
      EXPECT_EQ(game.Tip(), "");
    } else {
      EXPECT_THAT(game.Tip(), HasSubstr(Cat("获得经验<color=red>", expected.experience, "</color>")));
    }
  }
  // The tip gives the real absence, 90,000 seconds or 25 hours, although only 24 are credited.
  EXPECT_THAT(game.Tip(), HasSubstr("离线25小时0分钟0秒"));
}

TEST_F(Absence, ABadExitTimeEarnsNothingAndLevelOneStillHearsTheStory) {
  player().level = 1;
  player().energy = 0;
  // Text that is no date counts as no absence, and the rest of the greeting still has to run.
  player().log.exittime = "昨天";
  GetNetTime::instance->DecryptTimer();
  EXPECT_EQ(player().energy, 0);
  EXPECT_THAT(game.Tip(), HasSubstr("村里的希望哟"));
}

}  // namespace
}  // namespace biluo
