// The guild as a player meets it, with the backend inside the game.
#include "backend/backend.h"
#include "backend/operator.h"
#include "engine/containers.h"
#include "engine/rich_text.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/item_factory.h"
#include "game/core/records/player.h"
#include "game/guild/gang_join.h"
#include "game/guild/guild_document.h"
#include "game/items/knapsack.h"
#include "game/online/login_role.h"
#include "game/ui/player_summary.h"
#include "game/ui/ui_manager.h"
#include "support/game_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

// The guild is a single document under this account. The interceptors below look for the name in a
// request's body to tell guild traffic from other requests.
constexpr char kGuildAccount[] = "GangAccount2";
constexpr char kTab[] = "UpFunction/FunctionBar_Role/Button (5)";
constexpr char kList[] = "Role/Gang/Content/GangList/";

using testing::ElementsAre;

// The backend's answer to every update: refused.
std::optional<HttpReply> RefuseUpdates(const HttpRequest& request) {
  // An empty result lets the backend answer the request itself, so reads still work while updates
  // are refused. The refusal is a normal reply whose body carries code "500", unlike the
  // connection error used in the failed read test.
  if (!Contains(request.url, "update")) return std::nullopt;
  return HttpReply{.text = ToJson(PCode{.code = "500", .message = "忙"})};
}

// Each test starts from a guild with one member, 白泽, and a launched game whose player, 100001, is
// named master but has not joined. Tests press real buttons and then compare two views: the
// window's copy, GuildWindow().gang, and the backend's document, read through Stored(). Store()
// changes the backend behind the window's back, so the window shows the change only after it reads
// the guild again.
class GuildTest : public GameTest {
 protected:
  // The order matters: the guild and the notice must be on the backend before Arrange launches the
  // game, because that launch reads the notice.
  void SetUp() override {
    GameTest::SetUp();
    Gang gang{.gangNickname = "青云帮", .gangGoldCurrent = 5e13, .gangIcon = "3", .gangId = "G000000001"};
    // 白泽 takes index 0 and a player who joins is appended at index 1. The tests below rely on
    // these two positions in gangNumberList.
    gang.gangNumberList.push_back({.nickname = "白泽", .id = "100009", .level = 300, .allCon = 12});
    Store(gang);
    Name({"100001"});
    Arrange(130);
  }

  // This replaces the whole document. A test that wants to keep what the game has written has to
  // start from Stored() and change that copy.
  void Store(const Gang& gang) { game.backend().Operate().ReplaceDocument(kGuildAccount, 1, ToJson(gang)); }
  // The document is parsed anew at each call, so a Gang kept in a variable does not follow later
  // writes. A document that does not parse fails at value().
  Gang Stored() { return Getgangdata(game.backend().Operate().ShowDocument(kGuildAccount, 1)).value(); }
  // Masters are ids joined by "-", so {"100001", "100009"} would become "100001-100009". A running
  // game keeps the masters it read earlier, which is why callers launch again after this.
  void Name(const std::vector<std::string>& masters) {
    game.backend().Operate().PublishNotice(1, Cat(R"({"guildMasters":")", Join(masters, "-"), R"("})"));
  }

  // A character of that level a week and a bit old, after a launch that reads the notice again.
  void Arrange(float level) {
    player().level = level;
    player().gold = 1e16f;
    // 200 hours are 8 days and 8 hours, so the one sign-in lies more than a week back.
    player().log.signlist = {(game.Clock() - TimeSpan::Hours(200)).Format(kMinutePattern)};
    // The launch that follows loads the saved character, so the level, gold and sign-in must be
    // saved first or they would be lost.
    SaveGame();
    game.Start();
    game.Dismiss();
  }

  // The wait gives the requests and sequences started by the button time to finish. A test that
  // needs the state before the answer calls game.Press directly.
  void Press(const std::string& path) {
    game.Press(path);
    game.Wait(1);
  }
  void OpenGuild() {
    Press("DownFunction/Role");
    Press(kTab);
    game.Dismiss();
  }
  // This relies on the player being named master while the listed member is not; otherwise the
  // guild may be joined without the button. A failed ASSERT_THAT ends this helper, not the test
  // that called it.
  void JoinGuild() {
    OpenGuild();
    Press(Cat(kList, "Join"));
    ASSERT_THAT(game.Tip(), HasSubstr("恭喜你加入本帮"));
    game.Dismiss();
  }
};

TEST_F(GuildTest, JoinAddsThePlayerToTheAreaGroupsGuildOnceAndShowsTheWelcome) {
  // No member is a master yet, so the window waits for the button.
  OpenGuild();
  EXPECT_TRUE(game.Find(Cat(kList, "Join")).shown());
  // Opening the window has read the guild but must not have added the player.
  EXPECT_FALSE(HasMember(*GuildWindow().gang, "100001"));
  Press(Cat(kList, "Join"));
  EXPECT_THAT(game.Tip(), HasSubstr("恭喜你加入本帮，共同打造本区最强福利"));
  game.Dismiss();
  EXPECT_EQ(player().gang, "G000000001");
  EXPECT_EQ(player().gangnickname, "青云帮");
  ASSERT_EQ(Stored().gangNumberList.size(), 2u);
  EXPECT_EQ(Stored().gangNumberList[1].id, "100001");
  EXPECT_EQ(Stored().gangNumberList[1].server, "1");

  const std::string summary = game.TextAt("Role/Gang/Content/Text");
  EXPECT_THAT(summary, HasSubstr("帮主：<color=red>云无涯</color>"));
  // The 5e13 from SetUp is shown in 兆, which is 1e12, hence 50.0. SetUp stores no notice, so the
  // text after 公告 is what the guild shows without one.
  EXPECT_THAT(summary, HasSubstr("人数：2\n资金：50.0兆\n公告：帮主很懒"));

  // A second join finds the player listed and writes nothing.
  GuildWindow().Join();
  game.Wait(1);
  EXPECT_EQ(game.Tip(), "你已经在帮会里了");
  EXPECT_EQ(Stored().gangNumberList.size(), 2u);
}

// A character that reaches level 130 after the launch finds the guild unread, and a guild tab opened before the role
// page's read has come says that the character is no member. Coming back to the role page, the bottom bar refreshes
// the membership while that tab is still shown, before the page turns to "State", and so joins.
TEST_F(GuildTest, TheBottomBarJoinsFromAGuildTabLeftOpen) {
  Name({"100009"});
  // The launch happens at level 129 and the level is raised afterwards, so the launch itself
  // leaves the guild unread. Naming 白泽, a listed member, as master is what lets the membership
  // refresh join without the button.
  Arrange(129);
  player().level = 130;
  StepRecorder steps(game);
  // There is no wait here on purpose: the tab has to open before the answer to the role page's
  // read arrives.
  game.Press("DownFunction/Role");
  Press(kTab);
  EXPECT_THAT(steps.all(), Contains(RollTip("你还没有加入帮会")));
  EXPECT_TRUE(game.Find(Cat(kList, "Join")).shown());
  Press("DownFunction/Fight");
  // Going to the fight page must not join, so the join seen below comes from the return to the
  // role page.
  EXPECT_EQ(Stored().gangNumberList.size(), 1u) << "the guild tab is not shown on the fight page";
  Press("DownFunction/Role");
  EXPECT_THAT(game.Tip(), HasSubstr("恭喜你加入本帮"));
  EXPECT_EQ(player().gang, "G000000001");
  EXPECT_EQ(Stored().gangNumberList.size(), 2u);
  EXPECT_TRUE(game.Find("Role/State").shown());
}

TEST_F(GuildTest, BelowLevel130TheTabOnlySaysSo) {
  // 129.9 would round to 130, so this also checks that the level is compared without rounding up.
  Arrange(129.9f);
  Press("DownFunction/Role");
  Press(kTab);
  EXPECT_EQ(game.Tip(), "130级才能加入帮派");
  EXPECT_EQ(Stored().gangNumberList.size(), 1u);
}

// The player is first a member and master, then a member only. What stays the same across the
// change comes from the buildings, and what depends on the master is checked through IsMaster and
// the set page.
TEST_F(GuildTest, AMasterGainsAllPointsAndTheBuildingsReachEveryMember) {
  JoinGuild();
  EXPECT_TRUE(GuildWindow().IsMaster());
  EXPECT_FLOAT_EQ(player().speGold, 1.25f);
  EXPECT_FLOAT_EQ(player().speExp, 1.15f);
  EXPECT_THAT(BlessingSummary(player(), LoginRole::instance->nowtime, 0), HasSubstr("青云帮</color>帮主:全属性+10%"));
  EXPECT_THAT(BlessingSummary(player(), LoginRole::instance->nowtime, 0), HasSubstr("经验加成:15%[帮会加成]"));

  // A launch reads the guild again, and the bonuses wait for nothing else.
  game.Start();
  game.Dismiss();
  game.Wait(1);
  EXPECT_FLOAT_EQ(player().speGold, 1.25f);

  // The player stays in the stored member list and only the notice changes, so after the next
  // launch the player is a plain member.
  Name({"100009"});
  game.Start();
  game.Dismiss();
  OpenGuild();
  EXPECT_FALSE(GuildWindow().IsMaster());
  Press(Cat(kList, "Set"));
  // For a member who is not a master the button must leave the set page closed.
  EXPECT_FALSE(game.Find("Role/Gang/Set").shown());
  // The gold bonus is still 1.25 without the mastership, so it belongs to the membership and not
  // to the master.
  EXPECT_FLOAT_EQ(player().speGold, 1.25f);
}

TEST_F(GuildTest, AMasterSetsTheNoticeAndTheJoinLevel) {
  JoinGuild();
  Press(Cat(kList, "Set"));
  game.Dismiss();
  ASSERT_TRUE(game.Find("Role/Gang/Set").shown());
  game.Type("Role/Gang/Set/Notice/InputField", "今晚八点<color=red>集合</color>");
  game.Wait(1);
  EXPECT_EQ(Stored().gangNotice, "今晚八点<color=red>集合</color>");
  // The document keeps the typed text as it is, while the summary passes it through Literal, so
  // that a player's tags appear as characters instead of colouring the window.
  EXPECT_THAT(game.TextAt("Role/Gang/Content/Text"), HasSubstr("公告：" + Literal("今晚八点<color=red>集合</color>")));
  Press(Cat(kList, "Set"));
  game.Dismiss();
  // The first entry is not a number and must not get in the way of the valid one after it. Only
  // the final value, 200, is checked.
  game.Type("Role/Gang/Set/LimitLevel/InputField", "abc");
  game.Type("Role/Gang/Set/LimitLevel/InputField", "200");
  game.Wait(1);
  EXPECT_EQ(Stored().gangJoinLimit, 200);
}

// A master's change reads, writes, tells and saves once; a refused write is told by the writer alone, and the game
// still saves.
TEST_F(GuildTest, AChangeIsToldOnlyOnceWrittenAndSavedOnceEitherWay) {
  JoinGuild();
  Press(Cat(kList, "Set"));
  game.Dismiss();
  StepRecorder steps(game);
  size_t mark = steps.Mark();
  game.Type("Role/Gang/Set/Notice/InputField", "今晚八点集合");
  game.Wait(1);
  // getRole is the read, and login with update is the write. The success message has to follow the
  // update, and the save comes last.
  EXPECT_THAT(steps.Since(mark),
              ElementsAre(Request("getRole"), Request("login"), Request("update"), RollTip("公告更新成功"), Save()));
  Press(Cat(kList, "Set"));
  game.Dismiss();
  steps.answer = RefuseUpdates;
  // The mark is taken after the set page is open, so the steps of opening it stay out of the
  // comparison below.
  mark = steps.Mark();
  game.Type("Role/Gang/Set/Notice/InputField", "明晚八点集合");
  game.Wait(1);
  EXPECT_THAT(steps.Since(mark), ElementsAre(Request("getRole"), Request("login"), Request("update"),
                                             RollTip(HasSubstr("AAA\n忙")), Save()));
  // The refused text must not reach the document, which still holds the first notice.
  EXPECT_EQ(Stored().gangNotice, "今晚八点集合");
}

// An upgrade blocks input from the end of its read to its end, with a save at each; a refused write is not told as an
// upgrade.
TEST_F(GuildTest, AnUpgradeIsToldOnlyOnceWrittenBetweenTheSavesOfItsBlock) {
  JoinGuild();
  Press(Cat(kList, "Builds"));
  Press("Role/Gang/Build/Buildings/Level");
  StepRecorder steps(game);
  size_t mark = steps.Mark();
  Press("Role/Gang/Build/Upgrade");
  EXPECT_THAT(steps.Since(mark), ElementsAre(Request("getRole"), Save(), Request("login"), Request("update"),
                                             RollTip("升级成功"), Save()));
  steps.answer = RefuseUpdates;
  mark = steps.Mark();
  Press("Role/Gang/Build/Upgrade");
  EXPECT_THAT(steps.Since(mark), ElementsAre(Request("getRole"), Save(), Request("login"), Request("update"),
                                             RollTip(HasSubstr("AAA\n忙")), Save()));
  // The first upgrade went from 1 to 2 and the refused one left it there.
  EXPECT_EQ(Stored().gangBuild.Level, 2);
}

// An opening whose write is refused is not told as opened, though the window is refreshed.
TEST_F(GuildTest, ABossOpeningIsToldOnlyOnceWritten) {
  JoinGuild();
  // The boss is cleared on the backend only. The recorder starts after the level is typed, so the
  // list below holds just what follows the confirmation.
  Gang dead = Stored();
  dead.mIndex = 0;
  Store(dead);
  Press(Cat(kList, "Set"));
  game.Dismiss();
  game.Type("Role/Gang/Set/BossLV/InputField", "1");
  game.Wait(1);
  StepRecorder steps(game);
  steps.answer = RefuseUpdates;
  Press("@tip/Return");
  // Unlike a change of the notice, this path ends without a save.
  EXPECT_THAT(steps.all(),
              ElementsAre(Request("getRole"), Request("login"), Request("update"), RollTip(HasSubstr("AAA\n忙"))));
  EXPECT_EQ(Stored().mIndex, 0);
  EXPECT_TRUE(game.Find("Role/Gang/Content").shown()) << "the window is refreshed all the same";
}

// The fight view offers its way back whatever became of the attack, a refused write included.
TEST_F(GuildTest, AnAttackWhoseWriteIsRefusedStillLeavesAWayBack) {
  JoinGuild();
  // The copy is taken after the join, so the player stays listed when it is stored with its new
  // date.
  Gang open = Stored();
  open.next = (game.Clock() + TimeSpan::Days(5)).Format(kMinutePattern);
  Store(open);
  player().log.battleGang = 1;
  player().log.signlist.push_back(game.Clock().Format(kMinutePattern));
  Press(Cat(kList, "Boss"));
  // Updates are refused only once the boss page is open, so the attack's own write is the one that
  // meets the refusal.
  game.intercept = RefuseUpdates;
  Press("Role/Gang/Boss/Button");
  game.Wait(2);
  EXPECT_THAT(game.BattleLog(), HasSubstr("AAA\n忙"));
  EXPECT_TRUE(game.Find("Role/Gang/Boss/Boss/Return").shown());
  // An attack that was not written must not be counted in the guild's entry for the player.
  EXPECT_EQ(Stored().gangNumberList[1].cycleCount, 0);
}

TEST_F(GuildTest, ATransferTakesTheSealOnlyOnceWrittenAndOnlyForAMember) {
  JoinGuild();
  Bag().Give({NewItem("传帮玉玺"), 1});
  Press(Cat(kList, "Set"));
  game.Dismiss();
  // The target is read from the clipboard as name, underscore, id. 100077 is in no member entry,
  // so this transfer has to stop before the seal is spent.
  CurrentDevice().SetClipboard("路人_100077");
  Press("Role/Gang/Set/TransferMaster");
  Press("@tip/Return");
  EXPECT_EQ(game.Tip(), "该玩家不在帮会中");
  game.Dismiss();
  EXPECT_EQ(Bag().Count("传帮玉玺"), 1);
  EXPECT_EQ(Stored().gangNumberList[0].idt, 1);

  // 100009 is listed, so the same presses now go through: the seal is used up and that member's
  // idt turns from 1 to 9.
  CurrentDevice().SetClipboard("白泽_100009");
  Press("Role/Gang/Set/TransferMaster");
  Press("@tip/Return");
  EXPECT_EQ(Bag().Count("传帮玉玺"), 0);
  EXPECT_EQ(Stored().gangNumberList[0].idt, 9);
}

// A donation touches the player's gold and log as well as the guild's treasury and member entry.
// The first half checks that both sides agree after a write, the second that neither the gold nor
// the contribution moves when the write is refused.
TEST_F(GuildTest, ADonationIsCreditedToBothSidesOnlyAfterTheGuildTookIt) {
  JoinGuild();
  GuildWindow().atd = 0;
  Press(Cat(kList, "Builds"));
  Press("Role/Gang/Build/Buildings/Gold");
  Press("Role/Gang/Build/Donate");
  Press("Role/Gang/Build/DonatePanel/3");
  EXPECT_THAT(game.Tip(), HasSubstr("30.0兆金币"));
  Press("@tip/Return");
  game.Wait(2);
  EXPECT_EQ(game.Tip(), "捐献成功，失去金币 30.0兆");
  // 3e13 gold gives 300000 points, one for each 1e8, and the same number is added to the player's
  // entry in the guild.
  EXPECT_EQ(player().log.gx, 300000);
  EXPECT_TRUE(player().log.donate);
  // 5e13 + 3e13 = 8e13. Neighbouring 32-bit floats at this size are 2^23 = 8388608 apart, so the
  // tolerance of 1e7 accepts an amount rounded to such a step.
  EXPECT_NEAR(Stored().gangGoldCurrent, 8e13, 1e7);
  EXPECT_EQ(Stored().gangNumberList[1].allCon, 300000);
  game.Dismiss();
  // As it stands: after a donation the shop holds the game until it is started again.
  GuildWindow().GangShop(0);
  EXPECT_EQ(game.Tip(), "需要重启游戏才能打开帮会商店");
  EXPECT_TRUE(game.Find("Occlusion").shown());
  game.Start();
  game.Dismiss();
  OpenGuild();
  Press(Cat(kList, "Builds"));
  Press("Role/Gang/Build/Buildings/Gold");
  GuildWindow().atd = 0;

  // A refused write costs the player nothing.
  player().log.donate = false;
  // Taken before the presses and compared exactly, because a refused donation must not even
  // subtract the gold and add it back with a rounding error.
  const float gold = player().gold;
  game.intercept = [](const HttpRequest& request) -> std::optional<HttpReply> {
    if (!Contains(request.url, "update")) return std::nullopt;
    return HttpReply{.text = ToJson(PCode{.code = "500", .message = "忙"})};
  };
  GuildWindow().gang->gangNumberList[1].nc = 0;
  // The window's edited copy is written to the backend too, so a fresh read brings the same member
  // entry and the second donation starts from equal states.
  Store(*GuildWindow().gang);
  Press("Role/Gang/Build/Donate");
  Press("Role/Gang/Build/DonatePanel/3");
  Press("@tip/Return");
  game.Wait(2);
  EXPECT_EQ(player().gold, gold);
  EXPECT_EQ(player().log.gx, 300000);
}

TEST_F(GuildTest, AMasterRaisesABuildingWithinTheGuildLevel) {
  JoinGuild();
  Press(Cat(kList, "Builds"));
  Press("Role/Gang/Build/Buildings/Level");
  // The text is kept to show that an upgrade does not redraw it; it changes when the building is
  // chosen again.
  const std::string chosen = game.TextAt("Role/Gang/Build/Text");
  Press("Role/Gang/Build/Upgrade");
  game.Wait(1);
  EXPECT_EQ(Stored().gangBuild.Level, 2);
  // Raising a building from level n costs 2^n 兆, so the step from 1 to 2 takes 2e12 from 5e13.
  EXPECT_NEAR(Stored().gangGoldCurrent, 4.8e13, 1e7);
  EXPECT_EQ(GuildWindow().gang->gangMaxNumber, 10029);
  EXPECT_EQ(game.TextAt("Role/Gang/Build/Text"), chosen) << "the text is that of the level chosen";
  Press("Role/Gang/Build/Buildings/Level");
  EXPECT_NE(game.TextAt("Role/Gang/Build/Text"), chosen);
  // The guild's own level is already 2 at this point, so raising Attack to 2 does not take it
  // above the guild.
  Press("Role/Gang/Build/Buildings/Attack");
  Press("Role/Gang/Build/Upgrade");
  game.Wait(1);
  EXPECT_EQ(Stored().gangBuild.Attack, 2);
  EXPECT_FLOAT_EQ(player().speGold, 1.25f);
}

TEST_F(GuildTest, TheShopSellsForContributionWithinTheQuota) {
  JoinGuild();
  // The points are set before the shop is opened, since the page's amount is read right after
  // opening. 100000 is shown in 万, which is 10000, hence 10.0.
  player().log.gx = 100000;
  GuildWindow().atd = 0;
  Press(Cat(kList, "Shop"));
  EXPECT_THAT(game.TextAt("Role/Gang/Shop/MatCount"), HasSubstr("10.0万"));
  EXPECT_THAT(game.TextAt("Role/Gang/Shop/GemItem6/Text"), HasSubstr("咖喱饭"));
  Press("Role/Gang/Shop/GemItem6");
  // The purchase needs a confirmation first; points and goods change hands after the second press.
  EXPECT_THAT(game.Tip(), HasSubstr("是否要兑换所有的"));
  Press("@tip/Return");
  EXPECT_THAT(game.Tip(), HasSubstr("点帮贡兑换成功"));
  EXPECT_GT(Bag().Count("咖喱饭"), 0);
  EXPECT_LT(player().log.gx, 100000);
}

TEST_F(GuildTest, AnUpgradeAfterAnotherMasterRaisedTheSameBuildingRaisesItOnceMoreAtItsCost) {
  JoinGuild();
  StepRecorder steps(game);
  // Reading from 0 covers the whole test, so a later check also sees the roll tips of earlier
  // steps.
  const auto rollTips = [&steps] { return steps.Since(0, {GameStep::Kind::kRollTip}); };
  // Another master's upgrade lands between this game's read and its write.
  bool raised = false;
  steps.answer = [this, &raised](const HttpRequest& request) -> std::optional<HttpReply> {
    // The flag makes the change happen once, and the account check keeps logins for other accounts
    // from triggering it. The change is stored before the empty result lets the backend answer, so
    // this login already brings level 3.
    if (raised || !Contains(request.url, "login") || !Contains(request.body, kGuildAccount)) return std::nullopt;
    raised = true;
    Gang other = Stored();
    other.gangBuild.Level = 3;
    Store(other);
    return std::nullopt;
  };
  Press(Cat(kList, "Builds"));
  Press("Role/Gang/Build/Buildings/Level");
  Press("Role/Gang/Build/Upgrade");
  game.Wait(1);
  ASSERT_TRUE(raised);
  EXPECT_THAT(rollTips(), testing::Contains(RollTip("升级成功")));
  // The game had read level 1, yet the result is 3 + 1 = 4 and not 2: the upgrade is worked out
  // again on the copy that the login brought.
  EXPECT_EQ(Stored().gangBuild.Level, 4);
  EXPECT_NEAR(Stored().gangGoldCurrent, 5e13 - 8e12, 1e7) << "level 3 costs 2^3 兆";
  EXPECT_EQ(GuildWindow().gang->gangBuild.Level, 4);

  // The treasury that the fresh copy holds decides: one emptied meanwhile refuses, and the window shows it.
  raised = false;
  steps.answer = [this, &raised](const HttpRequest& request) -> std::optional<HttpReply> {
    if (raised || !Contains(request.url, "login") || !Contains(request.body, kGuildAccount)) return std::nullopt;
    raised = true;
    Gang other = Stored();
    // Level 4 costs 2^4 = 16 兆, which the 42 兆 left in the window's copy would cover. The refusal
    // can therefore only come from the fresh copy.
    other.gangGoldCurrent = 1;
    Store(other);
    return std::nullopt;
  };
  Press("Role/Gang/Build/Upgrade");
  game.Wait(1);
  ASSERT_TRUE(raised);
  EXPECT_THAT(rollTips(), testing::Contains(RollTip("金库资金不足")));
  EXPECT_THAT(steps.Since(0, {GameStep::Kind::kTip}), Not(testing::Contains(Tip("金库资金不足"))))
      << "a roll tip alone";
  EXPECT_TRUE(game.Find("Fight").shown()) << "the master is sent to earn more";
  EXPECT_EQ(Stored().gangBuild.Level, 4);
  EXPECT_EQ(GuildWindow().gang->gangGoldCurrent, 1);
}

// Two games write at once: another member's donation lands between this game's login and its update.
TEST_F(GuildTest, OfTwoWritesAtOnceBothStayAndTheDocumentStaysWhole) {
  JoinGuild();
  bool interleaved = false;
  game.intercept = [this, &interleaved](const HttpRequest& request) -> std::optional<HttpReply> {
    // Here the change lands at the update, when the game has already fetched its copy. Returning
    // nothing lets that update go on to the document that has just changed.
    if (interleaved || !Contains(request.url, "update") || !Contains(request.body, kGuildAccount)) return std::nullopt;
    interleaved = true;
    Gang other = Stored();
    other.gangGoldCurrent += 1e14;
    other.gangNumberList[0].contribution = 1000000;
    Store(other);
    return std::nullopt;
  };
  Press(Cat(kList, "Builds"));
  Press("Role/Gang/Build/Buildings/Level");
  Press("Role/Gang/Build/Upgrade");
  game.Wait(1);
  ASSERT_TRUE(interleaved);
  const Gang stored = Stored();
  EXPECT_EQ(stored.gangBuild.Level, 2);
  // 5e13 + 1e14 - 2e12 = 1.48e14: the other game's gold and this game's cost for level 1 must both
  // be in the treasury.
  EXPECT_NEAR(stored.gangGoldCurrent, 5e13 + 1e14 - 2e12, 1e7) << "the other write stays";
  EXPECT_EQ(stored.gangNumberList[0].contribution, 1000000);
  EXPECT_EQ(stored.gangNumberList.size(), 2u);

  // The interception is lifted and the game launched again, so the last check reads the stored
  // document anew instead of trusting the window's copy.
  game.intercept = nullptr;
  game.Start();
  game.Dismiss();
  OpenGuild();
  ASSERT_TRUE(GuildWindow().gang);
  EXPECT_EQ(GuildWindow().gang->gangBuild.Level, 2);
}

TEST_F(GuildTest, TheMemberListShowsAHundredWithThePlayerFirstAndGrowsWithTheGuild) {
  JoinGuild();
  Press(Cat(kList, "Member"));
  // The list keeps the guild's emblem and name, but not its summary and buttons.
  for (const auto& [path, shown] : {std::pair{"Role/Gang/Content", true},
                                    {"Role/Gang/Content/Icon", true},
                                    {"Role/Gang/Content/Text", false},
                                    {"Role/Gang/Content/GangList", false}}) {
    EXPECT_EQ(game.Find(path).active(), shown) << path;
  }
  const std::string list = "Role/Gang/Member/Viewport/Content", rows = list + "/";
  EXPECT_EQ(game.TextAt(rows + "GangGroupItem0/nickname"), "云无涯");
  EXPECT_EQ(game.TextAt(rows + "GangGroupItem0/kill"), "1");
  EXPECT_EQ(game.TextAt(rows + "GangGroupItem0/contribution"), "") << "a new member has not attacked";
  // Rows are numbered from 0, so with two members there must be no third.
  EXPECT_FALSE(game.Find(rows).TryFind("GangGroupItem2"));

  Gang crowded = Stored();
  // 148 more members make 150, which is above the hundred rows that the list shows.
  for (int index = 0; index < 148; ++index) {
    crowded.gangNumberList.push_back({.nickname = Cat("弟子", index), .id = Cat(200000 + index)});
  }
  // 59 and 61 minutes lie on either side of the change from minutes to hours. The attack times
  // also bring these members to rows 1 and 2, ahead of member 0, who has none.
  crowded.gangNumberList[5].aAttack = (game.Clock() - TimeSpan::Minutes(59)).Format(kMinutePattern);
  crowded.gangNumberList[6].aAttack = (game.Clock() - TimeSpan::Minutes(61)).Format(kMinutePattern);
  crowded.gangNumberList[7].aAttack = kResetAttack;
  Store(crowded);
  Press("Role/Gang/Member/Return");
  // The members were added on the backend, so the guild has to be read again before the list can
  // show them.
  StartGuildSequence(GuildWindow().IsJoinIE());
  game.Wait(1);
  Press(Cat(kList, "Member"));
  EXPECT_EQ(SizeOf(game.Find(list).children()), 100);
  EXPECT_EQ(game.TextAt(rows + "GangGroupItem0/nickname"), "云无涯");
  EXPECT_EQ(game.TextAt(rows + "GangGroupItem1/contribution"), "59分钟前");
  EXPECT_EQ(game.TextAt(rows + "GangGroupItem2/contribution"), "1小时前");
  EXPECT_EQ(game.TextAt(rows + "GangGroupItem3/contribution"), "") << "not attacked since the opening";
  EXPECT_EQ(game.TextAt(rows + "GangGroupItem4/contribution"), "");
}

TEST_F(GuildTest, AGuildThatHasOpenedNoBossTellsNoArrival) {
  Gang fresh = Stored();
  fresh.mIndex = 0;
  Store(fresh);
  JoinGuild();
  EXPECT_EQ(game.TextAt(Cat(kList, "Text")), "");
  // The guild is read back after the join; storing the earlier copy would remove the player from
  // it.
  fresh = Stored();
  fresh.next = "2026-07-08 00:00";
  Store(fresh);
  StartGuildSequence(GuildWindow().IsJoinIE());
  game.Wait(1);
  GuildWindow().SelectNode("Content");
  EXPECT_EQ(game.TextAt(Cat(kList, "Text")), "修仙帮长老将在 2026-07-08 00:00 抵达战场");
}

TEST_F(GuildTest, AfterAFailedReadEveryTabCopesWithoutADocument) {
  JoinGuild();
  Press(Cat(kList, "Builds"));
  game.intercept = [](const HttpRequest& request) -> std::optional<HttpReply> {
    // Requests for the guild's account fail to connect while others go through, so it is the guild
    // alone that becomes unreadable.
    if (!Contains(request.body, kGuildAccount)) return std::nullopt;
    return HttpReply{.error = kHttpCannotConnect};
  };
  Press("Role/Gang/Build/Buildings/Level");
  Press("Role/Gang/Build/Upgrade");
  game.Dismiss();
  // A failed read empties the window's document instead of keeping the old one, so code behind
  // each button has to check for it first.
  EXPECT_FALSE(GuildWindow().gang);
  EXPECT_EQ(Stored().gangBuild.Level, 1);
  // The second press starts without any document, unlike the first, which lost it on the way.
  Press("Role/Gang/Build/Upgrade");
  game.Dismiss();
  Press("Role/Gang/Build/Return");
  game.Dismiss();
  for (const char* tab : {"Member", "Set", "Shop"}) {
    Press(Cat(kList, tab));
    game.Dismiss();
  }
  EXPECT_FALSE(GuildWindow().gang);
  EXPECT_EQ(Stored().gangNumberList.size(), 2u);
}

TEST_F(GuildTest, TheBossRankingTakesTheRewardButtonsPlaceUntilThePageIsSetUpAgain) {
  JoinGuild();
  Press(Cat(kList, "Boss"));
  EXPECT_TRUE(game.Find("Role/Gang/Boss/GetReward").shown());
  Press("Role/Gang/Boss/Rank");
  EXPECT_TRUE(game.Find("Role/Gang/Boss/RankView").shown());
  EXPECT_FALSE(game.Find("Role/Gang/Boss/GetReward").shown());
  EXPECT_THAT(PlainText(game.TextAt("Role/Gang/Boss/RankView/Text")), HasSubstr("当前输出排行第 "));
  Press("Role/Gang/Boss/RankView/Return");
  // Closing the ranking does not bring the button back. Leaving the boss page and opening it again
  // does.
  EXPECT_FALSE(game.Find("Role/Gang/Boss/GetReward").shown());
  Press("Role/Gang/Boss/Return");
  Press(Cat(kList, "Boss"));
  EXPECT_TRUE(game.Find("Role/Gang/Boss/GetReward").shown());
}

TEST_F(GuildTest, TheLastKillGivesTheBestNonMasterAPostAndItsBonus) {
  JoinGuild();
  // The player must not be a master here, since the post goes to the best member who is not one.
  // 白泽 becomes master instead and is left out of the choice.
  Name({"100009"});
  Gang killed = Stored();
  killed.gangNumberList[0].cycleHit = 10;
  killed.gangNumberList[1].cycleHit = 99;
  Gang gang = Stored();
  // The finished round is kept as a whole guild document serialised into the old field of the
  // current one. The hits are set on that inner copy alone, so the post has to be worked out from
  // it.
  gang.old = Setgangdata(killed);
  Store(gang);
  game.Start();
  game.Dismiss();
  game.Wait(1);
  ASSERT_FALSE(GuildWindow().IsMaster());
  // The factor 1.08 is the +8% that the summary shows below.
  EXPECT_EQ(PostFactor(GuildWindow().posts, "100001"), 1.08f);
  EXPECT_THAT(BlessingSummary(player(), LoginRole::instance->nowtime, 0),
              HasSubstr("帮派职务:<color=#ee0099>青云帮</color>护法:全属性+8%"));
}

}  // namespace
}  // namespace biluo
