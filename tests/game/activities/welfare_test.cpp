// The new-server welfare, the monthly welfare hub and the seven-day sign-in reward.
#include "engine/strings.h"
#include "game/activities/new_server_welfare.h"
#include "game/activities/welfare_hub_door.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/online/daily_reset.h"
#include "game/online/login_role.h"
#include "protocol/encryption_code.h"
#include "support/game_test.h"

namespace biluo {
namespace {

class Welfare : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().log.maxItemBagCount = 200;
  }
  // Moves the game's clock and the login time together, so that the signing date and the activity
  // dates agree.
  void GoTo(DateTime moment) {
    game.SetClock(moment);
    LoginRole::instance->nowtime = moment;
  }
  void OpenActivity(int button) {
    // Adds a sign-in for today when fewer than two entries exist. A test that sets a longer list
    // itself keeps it as written.
    if (player().log.signlist.size() < 2) player().log.signlist.push_back(game.Clock().Format("yyyy-MM-dd"));
    game.Press("DownFunction/Role");
    game.Press("UpFunction/FunctionBar_Role/Button (7)");
    game.Wait(0.2);
    game.Press(Cat("Role/Activity/Main/NormalLevelItem", button));
    game.Dismiss();
  }
  // Returns the tip and clears it, so the next press starts without an old dialog. Where a
  // question must be confirmed, the tests call game.Press instead, because dismissing it would
  // lose the question.
  std::string Press(const std::string& path) {
    game.Press(path);
    std::string tip = game.Tip();
    game.Dismiss();
    return tip;
  }
  void SetNotice(const std::string& activitySection) {
    PGSave notice;
    // The activity section is the fifth field of the notice, after four others split by ￥, and the
    // text is stored compressed.
    notice.playerData1 = EncryptionCode::CompressString(Cat("公告￥1￥2￥3￥", activitySection));
    LoginRole::instance->notice = notice;
  }
};

TEST_F(Welfare, TheNoticeSwitchesTheMaterialGifts) {
  // 155 decides first: with it the switch is 0, whether or not 105 is there too. 105 alone gives
  // 1, and a missing section gives 2.
  const struct {
    std::optional<std::string> section;
    int expected;
  } cases[] = {{"105,155", 0}, {"155", 0}, {"105", 1}, {"", 2}, {std::nullopt, 2}};
  for (const auto& [section, expected] : cases)
    EXPECT_EQ(WelfareSwitchOf(section), expected) << section.value_or("none");
}

TEST_F(Welfare, NewServerGiftsAreTakenOnceByLevel) {
  player().level = 50;
  GoTo({2026, 5, 12});
  // With 105 alone the switch is 1, which opens the level 105 set but not the upgrade gifts.
  SetNotice("105");
  OpenActivity(16);
  const std::string panel = "Role/Activity/Node/Panle_16/";
  EXPECT_THAT(Press(panel + "Node1"), HasSubstr("得到"));
  EXPECT_EQ(game.Count("筑基丹"), 1);
  EXPECT_FALSE(game.Find(panel + "Node1").shown());
  // The list holds a code for each gift taken, and a code found there keeps the gift from being
  // offered again.
  EXPECT_EQ(player().lr, std::vector<std::string>{"59"});

  player().level = 120;
  EXPECT_THAT(Press(panel + "Node2"), testing::StartsWith("不满足领取条件"));
  EXPECT_THAT(Press(panel + "Node3"), HasSubstr("开局送一套105神装"));
  EXPECT_EQ(game.Count("玄星石"), 800);
  EXPECT_EQ(game.Count("极冰石胆"), 160);
  player().level = 150;
  EXPECT_THAT(Press(panel + "Node4"), testing::StartsWith("不满足领取条件")) << "switch 1 opens no upgrade gift";
  EXPECT_FALSE(game.Find(panel + "Node4").shown()) << "hidden until the panel opens again";

  // The new notice takes effect when the panel is opened again, which is when its nodes are shown
  // or hidden.
  SetNotice("155");
  OpenActivity(16);
  EXPECT_TRUE(game.Find(panel + "Node4").shown());
  EXPECT_FALSE(game.Find(panel + "Node3").shown()) << "taken for good";
  EXPECT_THAT(Press(panel + "Node4"), testing::StartsWith("获得"));
  // The 800 stones of the level 105 set are still in the bag, so this gift added 200.
  EXPECT_EQ(game.Count("玄星石"), 1000);
  EXPECT_THAT(Press(panel + "Node5"), testing::StartsWith("不满足领取条件")) << "155 needs level 155";

  game.Press(panel + "Button");
  game.Wait(0.3);
  EXPECT_TRUE(game.Find("DragPanel2/Introduction").shown()) << "the guide opens";
}

TEST_F(Welfare, CompensationCountsTheGiftsStillOpen) {
  const struct {
    float level;
    int area;
    std::vector<std::string> taken;
    int expected;  // of the tycoon packs, or 0 for a refusal
  } cases[] = {{190, 9, {}, 4},
               {189, 9, {}, 0},
               {195, 5, {}, 0},  // eight upgrade gifts still open on an old area
               {195, 5, {"150", "155", "160", "165", "170", "175"}, 2},
               {195, 9, {"256"}, 0}};
  // In the fourth case six of the eight upgrade gifts are marked as taken, which leaves two open
  // and pays two packs. The last case is refused because 256 is already in the list.
  for (const auto& [level, area, taken, expected] : cases) {
    player().level = level;
    player().lr = taken;
    // Packs from earlier cases stay in the bag, so a case is measured by the difference and not by
    // the total.
    const int before = static_cast<int>(game.Count("神壕礼包"));
    const auto checked = CheckCompensation(player(), area, 10);
    // The check itself hands nothing over. The gift is given only when the result holds one, so a
    // refused case must leave the count unchanged.
    if (const auto* gift = std::get_if<WelfareGift>(&checked)) TakeGift(player(), *gift);
    EXPECT_EQ(std::holds_alternative<WelfareGift>(checked), expected > 0) << level << " " << area;
    EXPECT_EQ(game.Count("神壕礼包") - before, expected) << level << " " << area;
  }
}

TEST_F(Welfare, TheHubOpensUntilThe29thAndPaysItsTiersOnce) {
  const std::string hub = "Activity/";
  // The first closed day in February, two days earlier than in other months.
  GoTo({2026, 2, 27});
  OpenWelfareHub();
  EXPECT_THAT(game.Tip(), HasSubstr("结束"));
  game.Dismiss();
  EXPECT_FALSE(game.Find("Activity").shown());

  GoTo({2026, 5, 10, 12, 0});
  OpenWelfareHub();
  // From noon on 10 May to midnight at the start of the 29th is 18 days and 12 hours.
  EXPECT_THAT(game.TextAt(hub + "Main/NormalLevelItem9/Text"), HasSubstr("活动时间剩余18天12小时0分"));
  EXPECT_TRUE(game.Find(hub + "Main").shown());

  Press(hub + "Main/NormalLevelItem1");
  // One short of the tier, so the refusal shows the progress as 49/50. At exactly 50 the pack is
  // paid, so reaching the amount is enough here.
  player().mo.Crmb = 49;
  EXPECT_THAT(Press(hub + "Node/Panle_1/Node1"), HasSubstr("领取累计充值礼包需要49/50  \n礼包包含"));
  player().mo.Crmb = 50;
  EXPECT_THAT(Press(hub + "Node/Panle_1/Node1"), testing::StartsWith("领取成功获得物品如下"));
  EXPECT_EQ(game.Count("鸿蒙紫气"), 100);
  EXPECT_EQ(Press(hub + "Node/Panle_1/Node1"), "已经领取完毕，请勿重复领取");
  player().mo.LJALL = 9;
  EXPECT_EQ(Press(hub + "Node/Panle_1/Node2"), "未满足领取条件");

  game.Press(hub + "Node/Panle_1/Return");
  Press(hub + "Main/NormalLevelItem11");
  Press(hub + "Node/Panle_11/Return");
  Press(hub + "Main/NormalLevelItem4");
  EXPECT_FALSE(game.Find(hub + "Node/Panle_11").shown()) << "the information panel does not stay over the others";
  // One level short with enough yuanbao in hand. The question still appears, and the level is
  // tested after it is confirmed.
  player().level = 89;
  player().YB = 20'000'000;
  game.Press(hub + "Node/Panle_4/Node1");
  EXPECT_EQ(Press("@tip/Return"), "90级以上才可以参与此活动");
  player().level = 90;
  // Sets the limit so that, with the overflow places added, it equals the number of items held.
  // The bag is then exactly full and has no room for the pack.
  player().log.maxItemBagCount = static_cast<float>(Bag().itemList.size()) - Knapsack::kOverflowPlaces;
  game.Press(hub + "Node/Panle_4/Node1");
  EXPECT_EQ(Press("@tip/Return"), "背包已满，请及时清理");
  EXPECT_EQ(player().YB, 20'000'000) << "a pack that the bag refuses is not bought";
  EXPECT_EQ(player().mo.YB1, 0);
  player().log.maxItemBagCount = 200;
  game.Press(hub + "Node/Panle_4/Node1");
  EXPECT_THAT(Press("@tip/Return"), testing::StartsWith("消耗2000.0万元宝购买成功获得"));
  EXPECT_EQ(player().YB, 0);
  EXPECT_EQ(game.Count("神级宝石精华"), 2);
  // The pack has been bought once, so the press is refused at once, without the question that came
  // before.
  EXPECT_EQ(Press(hub + "Node/Panle_4/Node1"), "限购中，可购买次数已经用完");

  // The reset clears the purchase count and the mark of the paid tier, so both can be used again.
  ResetAct(player());
  EXPECT_EQ(player().mo.YB1, 0);
  EXPECT_EQ(player().mo.LJ1, 0);
}

TEST_F(Welfare, PowerTiersWantLevel130AndSevenSignIns) {
  const std::string hub = "Activity/";
  GoTo({2026, 5, 10});
  OpenWelfareHub();
  // The sign-ins are already enough, so the refusal at 129 can come only from the level.
  player().level = 129;
  player().log.signCount = 7;
  EXPECT_EQ(Press(hub + "Main/NormalLevelItem5"), "130级开放活动");
  EXPECT_FALSE(game.Find(hub + "Node").shown());

  player().level = 130;
  player().mo.GWL1 = 300;
  Press(hub + "Main/NormalLevelItem5");
  EXPECT_THAT(Press(hub + "Node/Panle_5/Node3"), testing::StartsWith("获得"));
  EXPECT_EQ(game.Count("神器の碎片"), 188);
  EXPECT_EQ(Press(hub + "Node/Panle_5/Node1"), "不满足领取条件1/100");

  game.Press(hub + "Node/Panle_5/Return");
  Press(hub + "Main/NormalLevelItem6");
  // Unlike the recharge tiers, this one must be passed and not just met: 233 out of 233 is still
  // refused.
  player().mo.AGWL1 = 233;
  EXPECT_EQ(Press(hub + "Node/Panle_6/Node1"), "不满足领取条件233/233");
  player().mo.AGWL1 = 9000;
  EXPECT_THAT(Press(hub + "Node/Panle_6/Node1"), testing::StartsWith("获得"));
  EXPECT_EQ(Press(hub + "Node/Panle_6/Node1"), "已经领取过了");
  EXPECT_EQ(Press(hub + "Node/Panle_6/Node8"), "活动已经过期");
  // The taken tier is added to the string as a plus sign and its threshold, and the second press
  // is refused after that.
  EXPECT_EQ(player().mo.GActive, "+233");
}

TEST_F(Welfare, SevenSignInsInARowPayOncePerStreak) {
  player().level = 60;
  GoTo({2026, 5, 12});
  const std::string panel = "Role/Activity/Node/Panle_9/";
  // The first entry carries a time and falls on the same day as the second. The days from 1 to 6
  // May make a streak of six, so the reward is not offered yet.
  player().log.signlist = {"2026-05-01 10:00:00", "2026-05-01", "2026-05-02", "2026-05-03",
                           "2026-05-04",          "2026-05-05", "2026-05-06"};
  OpenActivity(9);
  EXPECT_THAT(game.TextAt(panel + "Text"), testing::EndsWith("\n当前签到第6天"));
  EXPECT_FALSE(game.Find(panel + "Button").shown());

  // With the 7th missing, the streak starts again at one on the 8th, which leaves six more days to
  // sign.
  player().log.signlist.push_back("2026-05-08");  // a gap of two days
  OpenActivity(9);
  EXPECT_EQ(game.TextAt(panel + "Text"), "连续签到得神装\n再签到6天可获得天玄星石 * 100 + 极冰石胆 * 20");

  // The streak runs from the 3rd to the 9th, seven days. The entry of the 1st does not join it,
  // because the 2nd is missing.
  player().log.signlist = {"2026-05-01 10:00:00", "2026-05-03", "2026-05-04", "2026-05-05",
                           "2026-05-06",          "2026-05-07", "2026-05-08", "2026-05-09"};
  OpenActivity(9);
  game.Press(panel + "Button");
  EXPECT_EQ(game.Count("玄星石"), 100);
  EXPECT_EQ(game.Count("极冰石胆"), 20);
  // The mark carries the date of the streak's last day, which ties the payment to this streak and
  // not to the player for good.
  EXPECT_THAT(player().active, testing::Contains("2026-05-09 00:00签到神装"));
  EXPECT_FALSE(game.Find(panel + "Button").shown());

  // The eighth day in a row counts as the first of a new streak, so six days are wanted again,
  // just as after a gap.
  player().log.signlist.push_back("2026-05-10");
  OpenActivity(9);
  EXPECT_EQ(game.TextAt(panel + "Text"), "连续签到得神装\n再签到6天可获得天玄星石 * 100 + 极冰石胆 * 20");
}

}  // namespace
}  // namespace biluo
