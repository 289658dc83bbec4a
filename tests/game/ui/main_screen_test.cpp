/*
 * Drives the main screen of a headless game and compares what it shows with the state of the
 * player. Most cases set fields of the current player or the clock in LoginRole, then press, wait
 * or call a function of the screen and read the text or tip that results. An open tip blocks later
 * presses, so it is dismissed before the next one. The cases for titles and realm labels need no
 * game: they fill in a Player of their own and call the function directly.
 */
#include "engine/rich_text.h"
#include "engine/services.h"
#include "game/battle/start_battle.h"
#include "game/core/game_steps.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/role_page.h"
#include "game/items/knapsack.h"
#include "game/online/login_role.h"
#include "game/progression/tutorial_tips.h"
#include "game/ui/player_summary.h"
#include "game/ui/titles.h"
#include "game/ui/ui_manager.h"
#include "support/game_test.h"

namespace biluo {
namespace {

using MainScreenTest = GameTest;

TEST_F(MainScreenTest, PaysEnergyEachSecondAndForAnAbsenceAboveLevelTen) {
  struct Case {
    float level;
    double away;
    float gain;
    const char* tip;
  };
  for (const Case& test :
       {Case{10, 3600, 0, ""}, {11, 9.9, 0, ""}, {11, 25.7, 25.7f, "欢迎回来\n外出期间恢复精力25点"}}) {
    player().level = test.level;
    player().energy = 0;
    game.Sleep(test.away);
    game.Wait(2.5);
    // The 3 is the pay for the wait itself: once at its start and again after one and two seconds.
    // An absence of 9.9 seconds earns nothing, while 25.7 seconds are paid in full, though the tip
    // names only 25.
    EXPECT_NEAR(player().energy, (test.gain + 3) * player().excessenergy, 0.1);
    EXPECT_EQ(game.Tip(), test.tip);
  }
}

TEST_F(MainScreenTest, SwitchesPagesBehindTheirGates) {
  player().level = 49;
  game.Press("DownFunction/Other");
  EXPECT_EQ(game.Tip(), "50级开放洞府");
  EXPECT_TRUE(game.Find("Fight").shown());
  game.Dismiss();

  player().level = 50;
  player().quickFight = true;
  // Quick fighting on this page runs time at 10; leaving for another page must bring it back to 1
  // and clear the flag, or the whole game would go on at that speed.
  MainScreen().SelectDownFuction("Activity");
  EXPECT_EQ(TimeScale(), 10);
  game.Press("DownFunction/Other");
  EXPECT_TRUE(game.Find("Other").shown());
  EXPECT_FALSE(game.Find("Fight").shown());
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FALSE(player().quickFight);

  game.Press("DownFunction/Fight");
  // While the automatic battle is on, the fight page stays active beneath its cover instead of
  // being switched off.
  StartBattle::instance->hangup = true;
  game.Press("DownFunction/Role");
  EXPECT_TRUE(game.Find("Fight").active());
  EXPECT_TRUE(game.Find("FightCover").shown());
}

// The main screen saves once as it is made, before its first frame has paid the first second of energy; and it
// offers no super sweep of the dream realms.
TEST_F(MainScreenTest, SavesAsItIsMadeAndHidesTheSuperSweep) {
  player().energy = 100;
  SaveGame();
  std::optional<float> savedEnergy;
  const StepWatcher before = SetStepWatcher([&savedEnergy](const GameStep& step) {
    // Only the first save is kept, as later ones may already hold the energy that the first frames
    // pay.
    if (step.kind == GameStep::Kind::kSave && !savedEnergy) savedEnergy = CurrentPlayer().energy;
  });
  game.Start();
  // The watcher refers to a local variable, so the earlier one goes back before this test ends.
  SetStepWatcher(before);
  ASSERT_TRUE(savedEnergy);
  EXPECT_EQ(*savedEnergy, 100);
  EXPECT_GT(player().energy, 100) << "the first frames pay energy";
  EXPECT_FALSE(game.Find("Fight/CityPanel/DreamLand/OneKey2").active());
}

TEST_F(MainScreenTest, ShowsNegativeAndHugeAmounts) {
  // The number formats drop the sign, so the bar has to add the minus itself. The detail window
  // writes all the digits, and a float holds 3e9 exactly.
  player().YB = -12345;
  UpdateTopUI();
  EXPECT_EQ(game.TextAt("Top/magiccoin"), "元宝:-1.235万");
  player().YB = 3e9f;
  game.Press("Top/DetailInfo");
  EXPECT_THAT(game.TextAt("Role/State/BGClick/Right"), HasSubstr("元宝：3000000000"));
  game.Press("Role/State/BGClick/Return");
  EXPECT_FALSE(game.Find("Role").shown());
}

// The new-game button and the group button are there whatever the settings and the channel hold.
TEST_F(MainScreenTest, TheRoleWindowKeepsItsNewGameAndGroupButtons) {
  player().log.iconlist.clear();
  game.Press("Top/DetailInfo");
  EXPECT_TRUE(game.Find("Role/State/BGClick/AttHelp").shown());
  EXPECT_EQ(game.TextAt("Role/State/BGClick/AttHelp"), "新游戏");
  ShowRolePage(player(), "Blessing");  // as a feature does, through the switch that the role window installs
  EXPECT_TRUE(game.Find("Role/Blessing/QQ").shown());
  EXPECT_FALSE(game.Find("Role/Blessing/ViewIcon").shown());
  EXPECT_FALSE(game.Find("Role/Blessing/IconList").shown());
}

TEST_F(MainScreenTest, AChosenTitleSurvivesARestart) {
  player().titles = {2, 2, 9};
  game.Press("Top/DetailInfo");
  game.Choose("Role/State/BGClick/Dropdown", 2);
  game.Start();
  EXPECT_EQ(game.TextAt("Role/State/BGClick/Dropdown/LabelText"), "<color=orange>黄昏讨伐者</color>");
}

TEST(Titles, ListsTheHallOfFameAndSurvivesUnknownIds) {
  Player player;
  player.id = "12";
  // An id must match a whole part between dashes: 12 is found in the second entry but not within
  // the 123 of the first. An owned title that is unknown keeps an empty place in the list.
  player.titles = {29, 10, 7};
  EXPECT_THAT(TitleOptions(player, "剑神-123-+ 剑仙-7-12-"),
              testing::ElementsAre(HasSubstr("无名的旅人"), "<color=#ee0099>剑仙</color>", "", HasSubstr("剑仙"), ""));
}

TEST(RealmLabel, NamesTheRealmAndItsLastLevel) {
  Player player;
  // 59.6 still counts as the realm's last level and gets the mark; 60 without a rebirth does not.
  // A negative count of rebirths falls back to the first realm.
  for (const auto& [level, rebirths, label] : {std::tuple{59.6f, 0, "[炼气](可突破)"},
                                               {60.f, 0, "[炼气]"},
                                               {255.f, 3, "[大乘](可突破)"},
                                               {700.f, 23, "[天道]"},
                                               {700.f, -100, "[炼气]"}}) {
    player.level = level;
    player.rb = rebirths;
    EXPECT_EQ(RealmLabel(player), label);
  }
}

TEST_F(MainScreenTest, TheBlessingSummaryCountsCardsJadeAndResets) {
  const DateTime now(2026, 3, 1);
  player().cardlv = true;
  // Two and a half days are left, and a started day counts as a whole one: 3.
  player().log.vipenddate30 = "2026-03-03 12:00";
  player().vipscore = 9e6;
  const std::string summary = BlessingSummary(player(), now, 2);
  for (const char* line : {"黄金月卡:3天\n钻石月卡:无\n", "古兰玉加成:全属性+6", "黑市重置次数:50"}) {
    EXPECT_THAT(summary, HasSubstr(line));
  }
  EXPECT_THAT(BlessingSummary(player(), now, 1), Not(HasSubstr("古兰玉")));
}

TEST_F(MainScreenTest, TheGuildOpensAWeekAfterTheFirstDay) {
  const Button guild = game.Find("UpFunction/FunctionBar_Role/Button (5)").button();
  // Seven days from the hour of the first sign-in: at 9:00 the guild is still shut, and at exactly
  // 10:00 only the level gate is left to refuse.
  player().log.signlist = {"2026-03-01 10:00"};
  LoginRole::instance->nowtime = DateTime(2026, 3, 8, 9);
  guild.Click();
  EXPECT_EQ(game.Tip(), "此功能将于 2026-03-08 10:00 开放并且等级需要达到130级");
  LoginRole::instance->nowtime = DateTime(2026, 3, 8, 10);
  guild.Click();
  EXPECT_EQ(game.Tip(), "130级才能加入帮派");
}

TEST_F(MainScreenTest, MilestoneTipsComeOnceAndOnlyAtWholeLevels) {
  // The tip of level 59 is told the first time only, that of level 12 both times, and 12.5 tells
  // nothing.
  for (const auto& [level, told] : {std::pair{59.f, true}, {59.f, false}, {12.5f, false}, {12.f, true}, {12.f, true}}) {
    player().level = level;
    ShowTutorialTip(player());
    EXPECT_EQ(!game.Tip().empty(), told) << level;
    game.Dismiss();
  }
}

// A modal tip takes every press below it, the floating button's too: the level-2 tip as well as the others, and a tip
// after it as well.
TEST_F(MainScreenTest, EveryTipCoversTheFloatingButton) {
  for (const float level : {2.f, 12.f}) {
    player().level = level;
    ShowTutorialTip(player());
    ASSERT_NE(game.Tip(), "") << level;
    EXPECT_ANY_THROW(game.Press("DragUI")) << level;
    EXPECT_FALSE(game.Find("DragPanel").shown()) << level;
    game.Dismiss();
    ShowTip("已经签到过了");
    EXPECT_ANY_THROW(game.Press("DragUI")) << "a tip after the one of level " << level;
    game.Dismiss();
  }
  // Shows that the presses above failed because of the tips and not because the button was
  // missing.
  EXPECT_NO_THROW(game.Press("DragUI")) << "with no tip";
}

}  // namespace
}  // namespace biluo
