// The activity window as it is played: the menu of the day, the period gate, and the ladders of rewards.
#include "activity_test.h"
#include "engine/strings.h"
#include "game/activities/activitys.h"
#include "game/activities/claims.h"
#include "game/items/knapsack.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

// Starts at level 60, past the opening level of 50, with a bag large enough that only the tests
// that shrink it meet a full one.
class ActivityWindow : public ActivityTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first; the level and bag size are then set over what it made.
    GameTest::SetUp();
    player().level = 60;
    player().log.maxItemBagCount = 200;
  }

  // The entries of the menu that can be pressed, by the number of their button.
  std::vector<int> Shown() const {
    // The buttons are numbered from 1 to 23 without regard to the day, so the numbers found
    // identify the menu entries themselves.
    std::vector<int> shown;
    for (int button = 1; button <= 23; ++button) {
      if (game.Find(Cat("Role/Activity/Main/NormalLevelItem", button)).shown()) shown.push_back(button);
    }
    return shown;
  }

  // Presses a slot of a panel and returns the tip that it gave, if any.
  std::string Claim(int panel, int slot) {
    // The tip is read before Dismiss closes it. An empty result means that no tip came up, which
    // is how the tests below recognise a claim that went through.
    game.Press(Cat("Role/Activity/Node/Panle_", panel, "/Node", slot));
    const std::string tip = game.Tip();
    game.Dismiss();
    return tip;
  }

  std::string SlotLabel(int panel, int slot) const {
    return game.TextAt(Cat("Role/Activity/Node/Panle_", panel, "/Node", slot, "/Text"));
  }
};

TEST_F(ActivityWindow, OpensFromLevel50WithTheEntriesOfTheDay) {
  // One level short gives the tip; level 50 itself is enough for the rest of the test.
  player().level = 49;
  SignInOn({2026, 5, 14});
  game.Press("DownFunction/Role");
  game.Press("UpFunction/FunctionBar_Role/Button (7)");
  EXPECT_EQ(game.Tip(), "50级开放活动");
  game.Dismiss();

  player().level = 50;
  const struct {
    DateTime day;
    std::vector<int> shown;
  } days[] = {{{2026, 5, 14}, {3, 7, 8, 9, 10, 11, 12, 16, 18, 23}},   // the second period
              {{2026, 5, 28}, {1, 7, 9, 11, 12, 16, 17, 19, 23}},      // a rest day after the third
              {{2026, 6, 4}, {2, 6, 9, 10, 11, 12, 16, 20, 21, 23}}};  // the first, on a holiday
  for (const auto& expected : days) {
    // Only the clock moves; the last sign-in stays on 14 May. The menu therefore follows the
    // server's date, unlike the gate of the entries, which looks at the last sign-in.
    GoTo(expected.day);
    OpenTab();
    EXPECT_EQ(Shown(), expected.shown) << expected.day.ToString();
  }
}

TEST_F(ActivityWindow, TheGateLooksAtTheLastSignInAndARestDayClosesTheSpending) {
  SignInOn({2026, 6, 7});
  // Spending is counted downwards, so 5000 spent is -5000.
  player().MB = -5000;
  GoTo({2026, 6, 9});  // not signed in since the 7th
  // The gate still sees the sign-in of the 7th, inside the first period, and lets the player in,
  // while the clock of the 9th already settles the spending.
  Open(11);
  EXPECT_TRUE(game.Find("Role/Activity/Node/Panle_11").shown());
  EXPECT_EQ(player().MB, 0) << "a rest day moves the period's spending into the total";
  EXPECT_EQ(player().allMB, -5000);

  // The same clock with a sign-in on the 9th is refused, so it is the sign-in that decides.
  SignInOn({2026, 6, 9});
  Open(11);
  EXPECT_FALSE(game.Find("Role/Activity").active());
  EXPECT_THAT(game.BattleLog(), HasSubstr("每个月1号11号21号开放新一轮活动"));

  // The 3rd lies inside a period, so only the empty list can be the cause of this refusal.
  player().log.signlist.clear();
  GoTo({2026, 6, 3});
  Open(11);
  EXPECT_FALSE(game.Find("Role/Activity").active()) << "a missing sign-in is refused, not read";
}

TEST_F(ActivityWindow, EachTierIsClaimedOncePerPeriod) {
  const auto wearStarlight = [] {
    for (int slot = 0; slot < 8; ++slot) {
      CurrentPlayer().equipmentlist[slot].nickName = "星光の剑";
      // The name is written straight into the item, so the bag has to be told of the change.
      Bag().NoteChange(CurrentPlayer().equipmentlist[slot]);
    }
  };
  // Each row is one ladder. arrange(false) puts the player just below the first tier and
  // arrange(true) on it, as with 99999 and 100000 combat power; shortfall is part of the refusal,
  // and count is what one claim gives.
  const struct {
    const char* name;
    int day;  // of the month, in the period of the entry
    int button, panel;
    // A std::function, because the gear row captures wearStarlight and a lambda with a capture
    // does not convert to a plain function pointer.
    std::function<void(bool reached)> arrange;
    const char* shortfall;
    const char* reward;
    int64_t count;
  } ladders[] = {
      {"power", 3, 2, 2, [](bool reached) { CurrentPlayer().ce = reached ? 100000 : 99999; }, "战力不足，无法领取",
       "防爆符", 50},
      {"kills", 13, 3, 3, [](bool reached) { CurrentPlayer().killDogCount = reached ? 200000 : 123456; },
       "已击杀123456/200000", "龙鳞", 20},
      {"spending", 5, 11, 11, [](bool reached) { CurrentPlayer().MB = reached ? -100000 : -99999; },
       "消费不足，无法领取\n你当前消费总额为:", "发光的石头", 1},
      {"endless", 15, 18, 18, [](bool reached) { CurrentPlayer().AnswerScore2 = reached ? 500 : 499.5f; },
       "当前无尽层数：499.5", "青龙宝珠", 100},
      {"tower", 25, 19, 19, [](bool reached) { CurrentPlayer().sky = reached ? 100 : 99; }, "当前通天层数：99",
       "蛋炒饭", 3},
      {"gear", 6, 21, 21, [&](bool reached) { reached ? wearStarlight() : void(); }, "当前进度为0/8", "玄星石", 100},
      {"vip", 2, 20, 20, [](bool reached) { CurrentPlayer().vip = reached ? 3 : 2; }, "当前VIP等级：2", "心法直升卷",
       5},
  };
  for (const auto& ladder : ladders) {
    SCOPED_TRACE(ladder.name);
    // Old claims and rewards are dropped, so each row starts from a count of zero.
    player().active.clear();
    Bag().itemList.clear();
    SignInOn({2026, 7, ladder.day});
    ladder.arrange(false);
    Open(ladder.button);
    ladder.arrange(false);  // after the redraw of the window, which works out the combat power
    EXPECT_THAT(Claim(ladder.panel, 1), HasSubstr(ladder.shortfall));
    EXPECT_EQ(game.Count(ladder.reward), 0);

    ladder.arrange(true);
    Open(ladder.button);
    ladder.arrange(true);
    EXPECT_EQ(Claim(ladder.panel, 1), "");
    EXPECT_EQ(game.Count(ladder.reward), ladder.count);
    Open(ladder.button);
    ladder.arrange(true);
    // These three panels keep a claimed tier in its slot and refuse a second press. The others
    // move the next tier up, so their first slot no longer shows the name just recorded.
    if (ladder.button == 2 || ladder.button == 3 || ladder.button == 11) {
      EXPECT_EQ(Claim(ladder.panel, 1), "已经领取过了");
    } else {
      EXPECT_NE(SlotLabel(ladder.panel, 1), std::string(DisplayName(player().active.back())))
          << "a claimed tier gives up its slot";
    }

    // The same day a month later falls in the same kind of period but a new one. The bag is not
    // cleared in between, so the count doubles: 50 becomes 100 for the power row.
    SignInOn({2026, 8, ladder.day});
    ladder.arrange(true);
    Open(ladder.button);
    ladder.arrange(true);
    EXPECT_EQ(Claim(ladder.panel, 1), "");
    EXPECT_EQ(game.Count(ladder.reward), 2 * ladder.count) << "a new period, a new claim";
  }
  // The VIP row claims twice, in July and in August, which takes the count from 30 to 32. It must
  // stay the last row, as the next check finds its reward still in the bag.
  EXPECT_EQ(player().shtc, 32) << "each VIP claim adds a black-market purchase";
  EXPECT_TRUE(Bag().FindItem("心法直升卷")->lockItem);
}

TEST_F(ActivityWindow, DungeonTiersNameTheClearsStillMissing) {
  SignInOn({2026, 7, 12});
  // Two of the three dungeons have a record with 40 clears. The third has none and counts as 0,
  // which alone holds back the tier, and clears above the 35 needed are shown uncapped.
  for (const char* stage : {"5070063", "5070062"}) {
    LogCopy record;
    record.id = stage;
    record.addcount = 40;
    player().logCopy.push_back(record);
  }
  Open(3);
  EXPECT_EQ(SlotLabel(3, 4), "通关70、80和90副本");
  EXPECT_EQ(Claim(3, 4), "指定副本需要通关35次才可以领取\n当前已经完成：\n70副本40/35\n80副本40/35\n90副本0/35");
}

TEST_F(ActivityWindow, AFullBagTakesNothingAndRecordsNoClaim) {
  SignInOn({2026, 7, 3});
  player().log.maxItemBagCount = 0;
  Open(2);
  // Set after Open, because drawing the window works out the combat power again and would replace
  // the value.
  player().ce = 1e6f;
  EXPECT_THAT(Claim(2, 1), HasSubstr("背包已满"));
  // Without a record in active the tier stays open, so the player can claim it once there is room.
  EXPECT_TRUE(player().active.empty());
  EXPECT_EQ(game.Count("防爆符"), 0);
  EXPECT_THAT(game.BattleLog(), Not(HasSubstr("大礼包成功")));
}

// The purchase comes first and is saved with the rewards; a bag that refuses them leaves the count as it was.
TEST_F(ActivityWindow, AVipClaimRaisesTheBlackMarketCountBeforeItsRewardsAndSavesOnce) {
  using testing::ElementsAre;
  SignInOn({2026, 7, 2});
  player().vip = 3;
  const int purchases = player().shtc;
  player().log.maxItemBagCount = 0;
  // None of these is among the rewards, so the three rewards cannot join a stack and each needs a
  // place.
  for (const char* held : {"龙鳞", "蛋炒饭", "防爆符"}) game.Give(held, 1);  // two places are left for three rewards
  Open(20);
  StepRecorder steps(game);
  size_t mark = steps.Mark();
  game.Press("Role/Activity/Node/Panle_20/Node1");
  // The list is exact: the refusal gives its tip and nothing else, neither a purchase message nor
  // a save.
  EXPECT_THAT(steps.Since(mark), ElementsAre(Tip(HasSubstr("背包已满"))));
  EXPECT_EQ(player().shtc, purchases);
  game.Dismiss();

  player().log.maxItemBagCount = 200;
  mark = steps.Mark();
  game.Press("Role/Activity/Node/Panle_20/Node1");
  // The order is part of the check: the purchase, the package, its three rewards, and a single
  // save after them all, so that one save holds everything.
  EXPECT_THAT(steps.Since(mark),
              ElementsAre(RollTip("黑市购买次数+1"), RollTip(HasSubstr("大礼包成功")), RollTip("得到心法直升卷*5"),
                          RollTip("得到龙腥草*1"), RollTip("得到碎灭花*1"), Save()));
  EXPECT_EQ(player().shtc, purchases + 1);
}

TEST_F(ActivityWindow, AnOverfullStackIsWarnedOfAndStillGrown) {
  SignInOn({2026, 7, 22});
  player().sky = 100;
  // What was held before the claim decides: 10000 grows to 10003 without a tip, while 10001 grows
  // to 10004 and is warned of.
  for (const int held : {10000, 10001}) {
    player().active.clear();
    Bag().itemList.clear();
    game.Give("蛋炒饭", held);
    Open(19);
    const std::string tip = Claim(19, 1);
    EXPECT_EQ(game.Count("蛋炒饭"), held + 3);
    if (held > 10000) {
      EXPECT_THAT(tip, HasSubstr("蛋炒饭</color>数量超过10000，请及时清理背包"));
      EXPECT_TRUE(game.Find("Fight").shown()) << "the warning sends the player to the fight";
    } else {
      EXPECT_EQ(tip, "");
    }
  }
}

TEST_F(ActivityWindow, LongLaddersShowTenUnclaimedTiersAndMoveOnAfterAClaim) {
  SignInOn({2026, 7, 22});
  // High enough for every tier checked here, so what the slots show depends only on what was
  // claimed.
  player().sky = 2130000;
  Open(19);
  EXPECT_EQ(SlotLabel(19, 1), "通天达成100");
  EXPECT_EQ(SlotLabel(19, 10), "通天达成15000");
  EXPECT_EQ(Claim(19, 1), "");
  // The claimed 100 leaves the list and the rest move up one slot, which lets 20000 in at the end.
  EXPECT_EQ(SlotLabel(19, 1), "通天达成200");
  EXPECT_EQ(SlotLabel(19, 10), "通天达成20000");

  SignInOn({2026, 7, 2});
  // The ninth name also looks like a set piece, but its slot lies outside the eight that are
  // scored.
  const char* pieces[] = {"星光仙帝の剑", "神舞の甲", "", "", "", "", "", "", "星澜の戒"};
  for (int slot = 0; slot < 9; ++slot) player().equipmentlist[slot].nickName = pieces[slot];
  Open(21);
  EXPECT_EQ(SlotLabel(21, 1), "神装分数达到 8");
  EXPECT_EQ(SlotLabel(21, 10), "神装分数达到 56");
  // The score of 4 comes from the first two pieces, which is short of the 8 that the first tier
  // asks for.
  EXPECT_EQ(Claim(21, 1), "神装分数不足\n当前进度为4/8") << "the first word counts, and only the first eight slots";
}

TEST_F(ActivityWindow, TheMonthEndGiftIsTodaysOnly) {
  SignInOn({2026, 7, 23});
  Open(1);
  // Slot n stands for day 20 + n, so slots 2, 3 and 4 are yesterday, today and tomorrow.
  EXPECT_EQ(SlotLabel(1, 2), "7月22日(已过期)");
  EXPECT_EQ(SlotLabel(1, 3), "7月23日<color=green>(可领取)</color>");
  EXPECT_EQ(SlotLabel(1, 4), "7月24日(未领取)");
  EXPECT_EQ(Claim(1, 4), "还没到时间呢");
  EXPECT_EQ(Claim(1, 2), "已经过期了");
  EXPECT_EQ(Claim(1, 3), "");
  EXPECT_EQ(game.Count("棉布3级"), 100);
  // The record joins the gift's name with the start and end of the period, so the same gift in
  // another month gives another record.
  EXPECT_EQ(player().active.back(), "月末大礼包3_2026-07-21 00:002026-07-27 00:00");
  EXPECT_THAT(game.BattleLog(), HasSubstr("领取<color=purple>月末大礼包3</color>大礼包成功"));
  EXPECT_EQ(Claim(1, 3), "已经领取过了");
}

TEST_F(ActivityWindow, TheMonthEndGiftKeepsTheDayItWasBuiltOnPastMidnight) {
  SignInOn({2026, 7, 23});
  Open(1);
  // Midnight passes with the panel open: the calendar moves on, the buttons keep what they said.
  SignInOn({2026, 7, 24});
  // Brings the activity's calendar up to the 24th without building the panel again.
  Activitys::instance->GetSignTime(false);
  // Slot 4 is still held to the 23rd, the day of the panel, while slot 3 is already past on the
  // new calendar. Neither gives anything, although the label of slot 3 was built as claimable.
  EXPECT_EQ(Claim(1, 4), "还没到时间呢");
  EXPECT_EQ(Claim(1, 3), "已经过期了");
  EXPECT_EQ(game.Count("棉布4级"), 0);
  EXPECT_EQ(game.Count("棉布3级"), 0);
}

TEST_F(ActivityWindow, TheDuskBossWaitsForLevel150AndAWeekThenForItsDays) {
  // The first sign-in stands for the creation of the game. A week after 4 May 12:00 is 11 May
  // 12:00, the moment that the tips below name.
  player().log.signlist = {"2026-05-04 12:00"};
  SignInOn({2026, 5, 11});  // a Monday, 156 hours after the game was created
  player().level = 150;
  OpenTab();
  EXPECT_FALSE(game.Find("Role/Activity/Main/NormalLevelItem15").shown()) << "its panel is still empty";

  // The first two rows fail one condition each: the level by one, then the time by one minute. The
  // later rows meet both, so only the day of the week decides.
  const struct {
    float level;
    DateTime now;
    std::string tip;
    bool closedDay, shown;
  } cases[] = {
      {149, {2026, 5, 12, 12, 0}, "此功能将于 2026-05-11 12:00 开放并且等级需要达到150级", false, false},
      {150, {2026, 5, 11, 11, 59}, "此功能将于 2026-05-11 12:00 开放并且等级需要达到150级", false, false},
      {150, {2026, 5, 12, 12, 0}, "", false, true},  // a Tuesday, a week to the minute
      {150, {2026, 5, 13, 12, 0}, "", false, true},  // a Wednesday, the day of its reward
      {150, {2026, 5, 14, 12, 0}, "", true, false},
  };
  constexpr char kClosedDay[] = "活动已经结束或者未开始\n尝试签到后再进行操作\n【每周二、六】黄昏将会入侵";
  for (const auto& expected : cases) {
    player().level = expected.level;
    GoTo(expected.now);
    // The battle log keeps the lines of earlier cases, so the closed-day message is counted before
    // and after instead of merely looked for.
    const int closedTips = CountOf(game.BattleLog(), "黄昏将会入侵");
    Activitys::instance->SelectOther(false);  // as the menu does
    Activitys::instance->Copy_15();
    game.Wait(0.1);
    SCOPED_TRACE(expected.now.Format("yyyy-MM-dd HH:mm"));
    EXPECT_EQ(game.Tip(), expected.tip);
    EXPECT_EQ(CountOf(game.BattleLog(), "黄昏将会入侵"), closedTips + (expected.closedDay ? 1 : 0));
    if (expected.closedDay) {
      EXPECT_THAT(game.BattleLog(), HasSubstr(kClosedDay));
    }
    EXPECT_EQ(game.Find("Role/Activity/Node/Panle_15").shown(), expected.shown);
    game.Dismiss();
  }
}

// A refused gate closes the window, and the entry still builds and shows its panel inside it.
TEST_F(ActivityWindow, ARefusedGateClosesTheWindowAndTheEntryStillShowsItsPanel) {
  // The window is opened while the last sign-in still lies in the first period; the sign-in of the
  // 9th then makes the gate refuse the entries called below.
  SignInOn({2026, 6, 7});
  GoTo({2026, 6, 9});
  OpenTab();
  SignInOn({2026, 6, 9});  // outside the period that the window was built for
  const std::vector<testing::Matcher<const GameStep&>> refusal = {
      RollTip("活动已经结束或者未开始"), RollTip("尝试签到后再进行操作"), RollTip("每个月1号11号21号开放新一轮活动")};
  const struct {
    // The entries are called directly, since a refusal closes the window that their buttons belong
    // to.
    void (Activitys::*entry)();
    int panel;
  } cases[] = {{&Activitys::Copy_1, 1},   {&Activitys::Copy_2, 2},   {&Activitys::Copy_8, 8},
               {&Activitys::Copy_10, 10}, {&Activitys::Copy_12, 12}, {&Activitys::Copy_17, 17}};
  for (const auto& one : cases) {
    SCOPED_TRACE(one.panel);
    // The case before has closed the window, so it is shown again; otherwise the check that it
    // closes would pass without proving anything.
    game.Find("Role/Activity").Show();
    Activitys::instance->SelectOther(false);
    StepRecorder steps(game);
    (Activitys::instance->*one.entry)();
    // Only rolling tips are kept, and only the first three compared, as an entry may add others
    // while it builds its panel.
    const std::vector<GameStep> tips = steps.Since(0, {GameStep::Kind::kRollTip});
    // Must stop the test when it fails, as the next line takes three elements from the list.
    ASSERT_GE(tips.size(), 3u);
    EXPECT_THAT(std::vector(tips.begin(), tips.begin() + 3), testing::ElementsAreArray(refusal));
    EXPECT_FALSE(game.Find("Role/Activity").active());
    // The panel is active although the window around it is not, so the check uses active() and not
    // shown().
    EXPECT_TRUE(game.Find(Cat("Role/Activity/Node/Panle_", one.panel)).active());
    game.Dismiss();
  }
  EXPECT_FALSE(game.Find("Role/Activity/Node/Panle_12/Dialog").active());
}

// A closed day, or a player not yet let in, leaves the window on the detail area.
TEST_F(ActivityWindow, EventEntriesThatRefuseStayOnTheDetailArea) {
  // More than a week before 14 May, so the waiting time is over and only the day or the level can
  // refuse.
  player().log.signlist = {"2026-05-04 12:00"};
  SignInOn({2026, 5, 14});  // a Thursday: no board puzzle, no dusk boss
  OpenTab();
  // The steps are complete lists in order. At level 149 the dusk boss gives its tip alone, so the
  // closed day is not reported as well.
  const struct {
    void (Activitys::*entry)();
    float level;
    std::vector<testing::Matcher<const GameStep&>> steps;
  } cases[] = {
      {&Activitys::Copy_14,
       150,
       {Tip(HasSubstr("棋局活动")), RollTip("活动已经结束或者未开始"), RollTip("尝试签到后再进行操作"),
        RollTip("【每周一、三、五】开放棋局活动")}},
      {&Activitys::Copy_15,
       150,
       {RollTip("活动已经结束或者未开始"), RollTip("尝试签到后再进行操作"), RollTip("【每周二、六】黄昏将会入侵")}},
      {&Activitys::Copy_15, 149, {Tip(HasSubstr("开放并且等级需要达到150级"))}},
  };
  for (const auto& one : cases) {
    player().level = one.level;
    Activitys::instance->SelectOther(false);
    StepRecorder steps(game);
    (Activitys::instance->*one.entry)();
    EXPECT_THAT(steps.Since(0), testing::ElementsAreArray(one.steps));
    // The menu stays hidden and the detail area open, as SelectOther left them: a refusal does not
    // lead back to the menu.
    EXPECT_FALSE(game.Find("Role/Activity/Main").active());
    EXPECT_TRUE(game.Find("Role/Activity/Node").active());
    game.Dismiss();
  }
}

}  // namespace
}  // namespace biluo
