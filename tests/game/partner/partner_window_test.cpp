/*
 * Plays through the partner window as a whole: opening it, its tabs and stage lists, its fights,
 * its bag, and which of the two screens a message belongs to. The fixture only raises the player
 * to 70; a test calls Open itself, so it can prepare the record or check behaviour before the
 * window exists. Fights run on in game time, also while the window is closed, so the tests wait
 * for a change in the partner's record instead of for a press to finish. A restart through
 * game.Start shows what was saved.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/node_data.h"
#include "engine/rich_text.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_fight_panel.h"
#include "game/partner/partner_window.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"
#include "support/game_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

class PartnerWindowTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player().level = 70;
  }

  void Open() { game.Press("DownFunction/Partner"); }
  void Press(const std::string& path) { game.Press("Partner/" + path); }
  std::string TextAt(const std::string& path) const { return PlainText(game.TextAt("Partner/" + path)); }
  static PlayerCopy& partner() { return player().pc; }
  // Joins the chat's lines with a newline after each, so a test can search the whole chat for a
  // phrase without knowing its position.
  std::string Chat() const {
    std::string lines;
    for (const Node& line : game.Find("Partner/Fight/Chat/Viewport/Content").children()) {
      lines += PlainText(line.text().value()) + "\n";
    }
    return lines;
  }

  // Challenges the next monster of the current map.
  void ChallengeNext() {
    Press("Fight/TopFunction/Normal");
    // Monsters are numbered from 5,000,001 with five to a map, and the division rounds up:
    // 5,000,005 gives 9 / 5 = 1, the first map, and 5,000,006 gives 10 / 5 = 2, the second. The
    // list has twelve rows, so the row pressed is capped at index 11.
    const int maps = (partner().normalLV - 5'000'000 + 4) / 5;
    Press(Cat("NormalPanel/NormalItem", std::min(maps, 12) - 1));
    // The position within the map, from 0: 5,000,005 gives 4 and 5,000,006 starts again at 0.
    const int entry = (partner().normalLV - 5'000'001) % 5;
    Press(Cat("SelectNormalMonster/SelectMonster", entry, "/Battle"));
  }
};

TEST_F(PartnerWindowTest, OpensFromLevel70WithANewPartnerOfThePlayersName) {
  player().level = 69;
  Open();
  EXPECT_EQ(PlainText(game.Tip()), "70级开放伙伴");
  EXPECT_FALSE(game.Find("Partner").active());
  // The refusal's tip is closed before the second attempt, so that the checks after it start from
  // a clear screen.
  game.Dismiss();

  player().level = 70;
  Open();
  EXPECT_TRUE(game.Find("Partner/Fight").active());
  // The partner's record starts out with the player's name, and the top bar below shows that name
  // with level 1.
  EXPECT_EQ(partner().nick, player().nickName);
  EXPECT_EQ(partner().level, 1);
  EXPECT_EQ(partner().equipList.size(), 12u);
  ASSERT_EQ(partner().fo.size(), 1008u);
  EXPECT_EQ(partner().fo[7], 666);
  EXPECT_THAT(TextAt("TopUI/Nick"), HasSubstr("Lv.1 云无涯(0.00%)V0"));
  EXPECT_THAT(Chat(), HasSubstr("欢迎回来~"));
}

// The tabs that have nothing behind them for the partner: the secret and outer realms do nothing, and the guild, the
// pet and the cave's martial soul show their pages.
TEST_F(PartnerWindowTest, TheTabsWithNothingBehindThemDoNothingOrShowTheirPages) {
  Open();
  // Doing nothing is checked in three ways: no stage list opens, the fight page stays, and no tip
  // appears.
  for (const char* tab : {"MiJing", "OutFile"}) {
    Press(Cat("Fight/TopFunction/", tab));
    for (const char* list : {"NormalPanel", "SelectCopyMonster", "SelectBOSSMonster", "HellpPanel"}) {
      EXPECT_FALSE(game.Find(Cat("Partner/", list)).active()) << tab;
    }
    EXPECT_TRUE(game.Find("Partner/Fight").shown()) << tab;
    EXPECT_EQ(game.Tip(), "") << tab;
  }
  for (const char* tab : {"Gang", "Pet"}) {
    Press(Cat("DownFunction/", tab));
    EXPECT_TRUE(game.Find(Cat("Partner/", tab)).shown()) << tab;
    EXPECT_FALSE(game.Find("Partner/Fight").active()) << tab;
    EXPECT_EQ(PartnerWindow::instance->oldSelect(), tab);
  }
  game.Find("Partner/DownFunction/Other").Show();  // as level 10 does
  Press("DownFunction/Other");
  EXPECT_TRUE(game.Find("Partner/Other/DongFuPanel").shown());
  EXPECT_FALSE(game.Find("Partner/Other/MartialsoulPanel").active());
  Press("Other/TopFunction/Martialsoul");
  EXPECT_TRUE(game.Find("Partner/Other/MartialsoulPanel").shown());
  EXPECT_FALSE(game.Find("Partner/Other/DongFuPanel").active());
  Press("Other/TopFunction/DongFu");
  EXPECT_TRUE(game.Find("Partner/Other/DongFuPanel").shown());
  EXPECT_FALSE(game.Find("Partner/Other/MartialsoulPanel").active());
}

// The stage lists lie over the tabs' area, beside the bottom bar: another tab closes them, or it would open beneath.
TEST_F(PartnerWindowTest, AnotherTabClosesTheStageListsThatWouldCoverIt) {
  Open();
  for (const auto& [tab, list] :
       {std::pair{"Normal", "NormalPanel"}, {"Copy", "SelectCopyMonster"}, {"BOSS", "SelectBOSSMonster"}}) {
    // The previous round ended on the Role tab, so each round has to return to the fight page
    // before its stage tab can be pressed.
    Press("DownFunction/Fight");
    Press(Cat("Fight/TopFunction/", tab));
    // Has to hold before the switch; otherwise the list being inactive afterwards would prove
    // nothing.
    ASSERT_TRUE(game.Find(Cat("Partner/", list)).shown()) << tab;
    Press("DownFunction/Role");
    EXPECT_TRUE(game.Find("Partner/Role").shown()) << tab;
    EXPECT_FALSE(game.Find(Cat("Partner/", list)).active()) << tab;
  }
}

TEST_F(PartnerWindowTest, FightsOnByItselfWhileTheWindowIsClosed) {
  Open();
  ChallengeNext();
  EXPECT_TRUE(game.Find("Partner/Fighting").active());
  // The win moves normalLV on to the next monster, while autoMapBattle keeps the one just beaten,
  // which is then fought again and again.
  ASSERT_TRUE(game.WaitUntil([] { return partner().normalLV == 5'000'002; }));
  EXPECT_EQ(partner().autoMapBattle, 5'000'001);
  const int64_t kills = partner().killdog;

  Press("TopUI/ReturnKL");
  EXPECT_FALSE(game.Find("Partner").active());
  game.Press("DownFunction/Role");
  // Two more wins than before the window was closed, so at least one fight has both started and
  // ended with the window out of sight.
  ASSERT_TRUE(game.WaitUntil([&] { return partner().killdog >= kills + 2; }, 120));
  EXPECT_GT(partner().lingshi, 0);
  EXPECT_THAT(PlainText(game.TextAt("Partner/Fighting/FightLog/Viewport/Content")), HasSubstr("正在寻找怪物1"));

  Open();
  Press("Fighting/Exit");
  // The count is sampled only after a pause, so a fight that was still ending when Exit was
  // pressed does not disturb the comparison over the next 60.
  game.Wait(30);
  const int64_t stopped = partner().killdog;
  game.Wait(60);
  EXPECT_EQ(partner().killdog, stopped);
}

TEST_F(PartnerWindowTest, OnceTheWindowIsOpenedTheMainSpeedUpWaitsForTheRestOfTheRun) {
  UIManager::instance->SetTime(2);
  EXPECT_EQ(TimeScale(), 2) << "before the window is opened";
  // Back to 1 before the window opens, so that the 1 read after the refusal shows that the
  // requested 2 was not applied.
  UIManager::instance->SetTime(1);
  Open();
  UIManager::instance->SetTime(2);
  EXPECT_EQ(PlainText(game.Tip()), "伙伴战斗时无法使用神行");
  EXPECT_EQ(TimeScale(), 1);
  game.Dismiss();
  ChallengeNext();
  Press("TopUI/ReturnKL");
  UIManager::instance->SetTime(10);
  EXPECT_EQ(PlainText(game.Tip()), "伙伴战斗时无法使用神行") << "its fights go on aside";
  EXPECT_EQ(TimeScale(), 1);
  game.Dismiss();
  // The refusal lasts for the run, not for the window or its fights: closing the window did not
  // lift it, and a fresh start does.
  game.Start();
  UIManager::instance->SetTime(2);
  EXPECT_EQ(TimeScale(), 2) << "a new run";
  UIManager::instance->SetTime(1);
}

// The hint that the fight page writes a moment after it opens belongs to the main battle log, not to the partner.
TEST_F(PartnerWindowTest, AMainPageSwitchedToBehindTheWindowWritesItsHintInTheMainLog) {
  Open();
  // Created after Open, so the steps of opening the window are not among those compared.
  StepRecorder steps(game);
  UIManager::instance->SelectDownFuction("Fight");
  // The hint is written a moment after the page opens, so without the wait there would be nothing
  // to record.
  game.Wait(0.3);
  EXPECT_THAT(steps.Since(0, {GameStep::Kind::kRollTip, GameStep::Kind::kToast, GameStep::Kind::kChat}),
              testing::ElementsAre(RollTip(testing::_)));
}

TEST_F(PartnerWindowTest, WhatThePartnerSaysWhileItsWindowIsClosedWaitsInItsChat) {
  Open();
  ChallengeNext();
  Press("TopUI/ReturnKL");
  // Clears the tips raised so far; the empty tip at the end then means that the level gained
  // raised none.
  game.Dismiss();
  // With the experience already full, the next win is enough to reach level 2.
  partner().exp = partner().maxExp;
  ASSERT_TRUE(game.WaitUntil([] { return partner().level == 2; }));
  EXPECT_EQ(game.Tip(), "");
  EXPECT_THAT(Chat(), HasSubstr("恭喜你升到 2 级"));
}

TEST_F(PartnerWindowTest, NextClimbsAndTheListOffersOnlyTheNextMonster) {
  Open();
  ChallengeNext();
  ASSERT_TRUE(game.WaitUntil([] { return partner().normalLV == 5'000'002; }));
  // Next goes from the beaten monster to the following one, so the win leads to 5,000,003 instead
  // of repeating the first fight.
  Press("Fighting/Next");
  ASSERT_TRUE(game.WaitUntil([] { return partner().normalLV == 5'000'003; }));
  Press("Fighting/Exit");

  Press("Fight/TopFunction/Normal");
  // Two of the map's five monsters are beaten, which makes 40%.
  EXPECT_EQ(TextAt("NormalPanel/NormalItem0/Count"), "已通关40%");
  Press("NormalPanel/NormalItem0");
  // The four rows cover each state: the first two are beaten and offer no new challenge, the third
  // is the next one and can be fought, and the fourth is still hidden.
  EXPECT_FALSE(game.Find("Partner/SelectNormalMonster/SelectMonster0/Battle").active());
  EXPECT_EQ(TextAt("SelectNormalMonster/SelectMonster1/HangUp/Text"), "已经通关");
  EXPECT_TRUE(game.Find("Partner/SelectNormalMonster/SelectMonster2/Battle").active());
  EXPECT_FALSE(game.Find("Partner/SelectNormalMonster/SelectMonster3").active());
}

TEST_F(PartnerWindowTest, KeepsItsBagAndItsEquipmentAcrossARestart) {
  Open();
  Equipment2 sword;
  sword.id = "1-0";
  sword.area = "长剑";
  sword.nick = "青藤长剑";
  sword.level = 1;
  sword.quality = 3;
  sword.baseAttack = 40;
  Equipment2 ring = sword;
  ring.id = "1-1";
  ring.area = "戒指";
  ring.nick = "青藤戒指";
  PartnerBag& bag = PartnerWindow::instance->bag();
  bag.equipmentlist = {sword, ring};
  AddLibraryProp(bag, partner(), "70101", 3);
  Press("DownFunction/Bag");
  // The label counts the two pieces of equipment only; the stack of 70101 is not part of this
  // number.
  EXPECT_EQ(TextAt("Bag/BagSize/Text"), "背包：2/100");
  Press("Bag/PropGroup/Image_0/Icon");
  Press("ShowEquipment/GameObject/Use");
  EXPECT_EQ(partner().equipList[0].id, "1-0");
  EXPECT_EQ(TextAt("Role/RolePanle/Equipment/Equipment_00/Text"), "青藤长剑");

  // Nothing here saves explicitly, so what is found after the restart was saved by the presses
  // above.
  game.Start();
  game.Dismiss();
  Open();
  EXPECT_EQ(partner().equipList[0].nick, "青藤长剑");
  // Fetched through the instance again, because the reference taken before the restart may no
  // longer belong to the current window.
  ASSERT_EQ(PartnerWindow::instance->bag().equipmentlist.size(), 1u);
  EXPECT_EQ(PartnerWindow::instance->bag().equipmentlist[0].id, "1-1");
  ASSERT_EQ(PartnerWindow::instance->bag().itemlist.size(), 1u);
  EXPECT_EQ(PartnerWindow::instance->bag().itemlist[0].count, 3);
}

// Attack follows from quality, 10 for each step, so a piece of quality 3 has 30. lockItem and
// lvReduce keep their defaults, and a test that needs them sets them afterwards.
Equipment2 Piece(const std::string& id, const std::string& area, int level, int quality) {
  Equipment2 piece;
  piece.id = id;
  piece.area = area;
  piece.nick = "青藤" + area;
  piece.level = level;
  piece.quality = quality;
  piece.baseAttack = 10.0f * static_cast<float>(quality);
  return piece;
}

TEST_F(PartnerWindowTest, TheBagPagesSellsDismantlesAndRemembersFavourites) {
  Open();
  PartnerBag& bag = PartnerWindow::instance->bag();
  for (int stack = 0; stack < 43; ++stack) {
    Item2 book = *Tables().GetItem("62131");
    // Distinct ids keep the 43 copies as separate stacks, while the kind copied from the table
    // item keeps them all on the Book tab.
    book.id = Cat(70000 + stack);
    bag.itemlist.push_back(book);
  }
  Press("DownFunction/Bag");
  Press("Bag/TopFunction/Book");
  EXPECT_EQ(TextAt("Bag/BagSize/Text"), "背包：43/100");
  // One stack is left for the second page, so a page holds 42. The next DownPage stays on this
  // page and only says that it is the last.
  Press("Bag/DownPage");
  EXPECT_TRUE(game.Find("Partner/Bag/PropGroup/Image_0").active());
  EXPECT_FALSE(game.Find("Partner/Bag/PropGroup/Image_1").active());
  Press("Bag/DownPage");
  EXPECT_THAT(Chat(), HasSubstr("已经是最后一页了"));

  Press("Bag/PropGroup/Image_0/Icon");
  Press("ShowItem/Collection");
  // The single stack on the second page is the last one of the list, so the page keeps the order
  // of the bag.
  EXPECT_TRUE(bag.itemlist.back().collcetion);
  Press("ShowItem/Return");
  Press("DownFunction/Role");
  Press("DownFunction/Bag");
  // The Book tab was open before leaving, but the bag now returns to the favourites.
  EXPECT_TRUE(game.Find("Partner/Bag/TopFunction/Collection").data().selected);

  bag.equipmentlist = {Piece("a", "长剑", 100, 3), Piece("b", "戒指", 50, 3), Piece("c", "项链", 40, 2)};
  bag.equipmentlist[1].lockItem = true;
  partner().level = 80;
  Press("Bag/TopFunction/Equipment");
  Press("Bag/PropGroup/Image_0/Icon");  // the strongest first
  Press("ShowEquipment/GameObject/Sell");
  game.Press("@tip/Return");
  // The coins agree with level times quality: 100 * 3 = 300 for this piece, and 40 * 2 = 80 for
  // the one dismantled below.
  EXPECT_EQ(partner().lingshi, 300);
  Press("Bag/BagSize/SetBag");
  // The first piece is sold already and the third has quality 2, so the locked ring is the only
  // candidate, and it must survive.
  Press("Bag/SetBagPanel/Clear3");
  EXPECT_EQ(bag.equipmentlist.size(), 2u);  // the locked one stays
  Press("Bag/SetBagPanel/Clear2");
  EXPECT_EQ(partner().lingshi, 300 + 80);
  ASSERT_EQ(bag.equipmentlist.size(), 1u);
  EXPECT_EQ(bag.equipmentlist[0].id, "b");

  game.Choose("Partner/Bag/SetBagPanel/Auto5", 1);
  // The list counts from 0, so the switch for quality 5 sets entry 4.
  EXPECT_TRUE(partner().log.clearlist[4]);
  EXPECT_THAT(Chat(), HasSubstr("设置成功，系统将会自动分解所有红色品质的装备"));
}

TEST_F(PartnerWindowTest, APieceTooHighForThePartnerStaysInTheBag) {
  Open();
  PartnerBag& bag = PartnerWindow::instance->bag();
  bag.equipmentlist = {Piece("a", "长剑", 100, 3)};
  // Lowers the requirement from 100 to 80, which is why 79 is refused and 80 is enough. The tip
  // still names the full 100.
  bag.equipmentlist[0].lvReduce = 20;
  partner().level = 79;
  Press("DownFunction/Bag");
  Press("Bag/PropGroup/Image_0/Icon");
  Press("ShowEquipment/GameObject/Use");
  EXPECT_EQ(PlainText(game.Tip()), "角色需要100才能穿戴此装备");
  game.Dismiss();
  partner().level = 80;
  // The piece's panel is still open after the refusal, so Use can be pressed again without
  // choosing the piece anew.
  Press("ShowEquipment/GameObject/Use");
  EXPECT_EQ(partner().equipList[0].id, "a");
  EXPECT_TRUE(bag.equipmentlist.empty());
}

TEST_F(PartnerWindowTest, AnOldSaveGainsWhatItConsumedOnce) {
  // A gain smaller than what was consumed is raised to match it, 3 against 5 becoming 5; a gain of
  // 9 against 4 is plausible and stays. Consumption is stored as a negative count.
  partner().logadd = {{.nick = "强化石", .count = 3}, {.nick = "法宝精魄", .count = 9}};
  partner().logreduce = {{.nick = "强化石", .count = -5}, {.nick = "法宝精魄", .count = -4}};
  // An nbv of 0 marks the save as old. The start sets it to 6, so the correction is not due again
  // for this save.
  player().mo.nbv = 0;
  ASSERT_TRUE(SaveGame());
  game.Start();
  EXPECT_EQ(player().mo.nbv, 6);
  EXPECT_EQ(partner().logadd[0].count, 5);
  EXPECT_EQ(partner().logadd[1].count, 9);
}

TEST_F(PartnerWindowTest, TheChatKeepsAHundredLines) {
  Open();
  for (int line = 0; line < 120; ++line) PartnerWindow::instance->AddChat(Cat("第", line, "行"), false);
  const Node content = game.Find("Partner/Fight/Chat/Viewport/Content");
  EXPECT_EQ(content.children().size(), 100u);
  // More than a hundred lines were added and the newest is still there, so the lines dropped are
  // earlier ones.
  EXPECT_EQ(PlainText(content.children().back().text().value()), "第119行");
}

// Tips stack, each over the one before; only the lowest one dims the screen.
TEST_F(PartnerWindowTest, StackedTipsDimTheScreenOnce) {
  Open();
  // A tip left over from opening would be the lowest of the stack, and the first tip below would
  // then not dim.
  game.Dismiss();
  const auto dims = [](const TipDialog& tip) { return tip.node().data().look->background.alpha > 0; };
  // The three dialogs are kept because game.Tip() only reads the topmost one.
  const TipDialog first = ShowTip("一"), second = ShowTip("二"), third = ShowTip("三");
  EXPECT_TRUE(dims(first));
  EXPECT_FALSE(dims(second));
  EXPECT_FALSE(dims(third));
  EXPECT_EQ(PlainText(game.Tip()), "三");
  game.Dismiss();
  // Dims again only if Dismiss has closed the whole stack and this tip is the lowest one.
  EXPECT_TRUE(dims(ShowTip("四")));
}

// Before the first fight, after leaving one and while a speed item runs, the top bar offers the way back or says why
// not.
TEST_F(PartnerWindowTest, TheWayBackToTheMainScreenIsAlwaysInReach) {
  Open();
  Press("TopUI/ReturnKL");
  EXPECT_FALSE(game.Find("Partner").active()) << "before the first fight";

  Open();
  ChallengeNext();
  Press("Fighting/Exit");
  Press("TopUI/ReturnKL");
  EXPECT_FALSE(game.Find("Partner").active()) << "after leaving the fight";

  Open();
  const std::optional<Item2> item = Tables().GetItem("63101");
  ASSERT_TRUE(item.has_value());
  PartnerWindow::instance->StartSpeed(*item, 2, 5);
  game.Dismiss();
  Press("TopUI/ReturnKL");
  EXPECT_EQ(PlainText(game.Tip()), "界王拳道具正在生效中，请等待效果结束再尝试");
  EXPECT_TRUE(game.Find("Partner").shown());
  game.Dismiss();
  // Outlasts the 5 passed to StartSpeed, so the same press that was refused now closes the window.
  game.Wait(6);
  Press("TopUI/ReturnKL");
  EXPECT_FALSE(game.Find("Partner").active()) << "once the speed item has ended";
}

// The main game's refusal of its speed-up and its quit prompt are its own, on its screen, wherever the window is; the
// partner's chat keeps none of them.
TEST_F(PartnerWindowTest, TheMainGamesOwnPromptsStayOnTheMainScreen) {
  const auto onMainScreen = [&](const std::string& text, const char* where) {
    EXPECT_TRUE(VivazEvud::instance->go && VivazEvud::instance->go.shown()) << where;
    EXPECT_EQ(PlainText(game.Tip()), text) << where;
    // The chat is searched for the first line of the text only. Without a line break find returns
    // npos, and substr then takes the whole text.
    EXPECT_THAT(Chat(), testing::Not(HasSubstr(text.substr(0, text.find('\n'))))) << where;
    game.Dismiss();
  };
  Open();
  UIManager::instance->SetTime(10);
  onMainScreen("伙伴战斗时无法使用神行", "the window in front");
  game.Press("DragUI");
  game.Press("DragPanel/ExitGame");
  onMainScreen("退出将放弃当前副本和秘境\n是否要退出", "the window in front");
  // Closes the quick menu before the top bar of the window is pressed.
  game.Press("DragPanel/Return");

  Press("TopUI/ReturnKL");
  UIManager::instance->SetTime(10);
  onMainScreen("伙伴战斗时无法使用神行", "the window aside");
  // The escape key brings up the same quit prompt as the menu's button does.
  game.PressKey('\x1b');
  onMainScreen("退出将放弃当前副本和秘境\n是否要退出", "the window aside");
}

// The floating button's menu lies over the window too, and what it says is the main game's.
TEST_F(PartnerWindowTest, TheQuickMenuSpeaksOnTheMainScreenOverTheWindow) {
  Open();
  game.Press("DragUI");
  game.Press("DragPanel/ClearLog");
  game.Press("DragPanel/SaveGame");
  // The whole log is compared, so this also shows that ClearLog removes the older lines before it
  // writes its own, and that SaveGame adds its line after that.
  EXPECT_EQ(PlainText(game.TextAt("Fight/BigLog/Viewport/Content")), "清理完毕\n保存完毕\n");
  EXPECT_THAT(Chat(), testing::Not(HasSubstr("完毕")));

  // The answer to its question comes where the question was asked.
  player().energy = 0;
  // With the energy at 0 there is something to restore. The press asks first; Return on that tip
  // answers, and the result comes as another tip.
  game.Press("DragPanel/QuickEat");
  game.Press("@tip/Return");
  EXPECT_TRUE(VivazEvud::instance->go && VivazEvud::instance->go.shown());
  EXPECT_EQ(PlainText(game.Tip()), "自动恢复精力完成");
  EXPECT_THAT(Chat(), testing::Not(HasSubstr("精力")));
}

// On the last map, and once it is cleared too, the list names every map once.
TEST_F(PartnerWindowTest, TheMapListEndsAtTheLastMapOnceItIsCleared) {
  Open();
  const int maps = SizeOf(PartnerFight::instance->tables().normalMaps());
  // Opens the list anew on each call, so a changed normalLV is taken into account, and collects
  // the active rows only.
  const auto listed = [&] {
    Press("Fight/TopFunction/Normal");
    std::vector<std::string> items;
    for (int position = 0; position < 12; ++position) {
      const std::string item = Cat("NormalPanel/NormalItem", position);
      if (game.Find("Partner/" + item).active())
        items.push_back(TextAt(item + "/Title") + " " + TextAt(item + "/Count"));
    }
    return items;
  };
  const std::string last = Cat("Lv.", PartnerFight::instance->tables().normalMaps().back().level,
                               PartnerFight::instance->tables().normalMaps().back().nick);
  // The last monster of the last map is the next to fight, so four of its five are beaten: 80%.
  partner().normalLV = 5'000'000 + 5 * maps;
  std::vector<std::string> items = listed();
  ASSERT_EQ(SizeOf(items), 12);
  EXPECT_EQ(items.back(), last + " 已通关80%");

  // One past the last monster. Rounding up as in ChallengeNext would give map number maps + 1,
  // which does not exist, so the list must stop at the last map and show it as cleared.
  partner().normalLV = 5'000'001 + 5 * maps;
  items = listed();
  ASSERT_EQ(SizeOf(items), 12);
  EXPECT_EQ(items.back(), last + " 已通关");
  // A set drops equal entries, so twelve left over means that no row was repeated to fill the
  // list.
  EXPECT_EQ(SizeOf(std::set(items.begin(), items.end())), 12) << "no map twice";
  // A cleared map answers with a tip that names it.
  Press("NormalPanel/NormalItem11");
  EXPECT_EQ(PlainText(game.Tip()), "已经通关 " + PartnerFight::instance->tables().normalMaps().back().nick);
}

}  // namespace
}  // namespace biluo
