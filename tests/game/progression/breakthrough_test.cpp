/*
 * Checks when a player may pass a level cap, what it costs and what the refusal says. BreakThrough
 * works on the player record and the bag: it weighs figures such as kills and heart levels, then
 * materials or a pill, and reports through the tip and the battle log. CheckBreakthroughDemands
 * covers the further demands of a given rebirth count on its own. The fixture puts the player at a
 * cap and fills in the figures, so that a test can take away the one thing it is about.
 */
#include "game/progression/breakthrough.h"
#include "engine/node_data.h"
#include "engine/strings.h"
#include "game/core/level_caps.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/progression/breakthrough_demands.h"
#include "support/game_test.h"

namespace biluo {
namespace {

class BreakthroughTest : public GameTest {
 protected:
  static void StandAtCap(int rebirths) {
    player().rb = rebirths;
    player().level = static_cast<float>(kLevelCaps.at(rebirths));
  }

  static void MeetEveryDemand() {
    // The total has to match exactly in one of the demands below: 9 * 8192 is 73'728.
    for (int number = 1; number <= Player::kHeartCount; ++number) player().heart(number).currentLevel = 8192;
    for (Equipment& piece : player().equipmentlist) {
      piece.nickName = "霸王の剑";
      piece.level = 1199;
    }
    player().ce = 8e19f;
    player().sky = 39'000'000;
    player().EndlessScore2 = 85;
    player().mo.petinfo.petLV = 80;
    player().killDogCount = player().killbosscount = 5e7f;
  }
};

TEST_F(BreakthroughTest, EveryCapUpTo699CanBePassedWithWhatTheShortageNames) {
  for (int rebirths = 0; rebirths <= 16; ++rebirths) {
    StandAtCap(rebirths);
    MeetEveryDemand();
    ASSERT_FALSE(BreakThrough(player())) << rebirths;
    // The closing tags are removed because their slash would get in the way of splitting
    // "name:held/needed" below.
    const auto lines = Split(Replace(game.Tip(), "</color>", ""), "\n");
    ASSERT_EQ(lines.size(), 6u) << game.Tip();
    // The first three lines are text; the last three each name a material, and the amount after
    // the slash is given.
    for (size_t line = 3; line < lines.size(); ++line) {
      game.Give(Split(lines[line], ":")[0], ParseInt(Split(lines[line], "/")[1]).value());
    }
    // Set again so that the materials alone decide the second attempt.
    MeetEveryDemand();
    ASSERT_TRUE(BreakThrough(player())) << game.Tip();
    EXPECT_EQ(player().rb, rebirths + 1);
    EXPECT_EQ(game.Count(Split(lines[4], ":")[0]), 0);
    // The kills are only compared, not spent.
    EXPECT_EQ(player().killDogCount, 5e7f);
  }
}

TEST_F(BreakthroughTest, AShortFigureAloneIsToldInWhiteWithoutARollTip) {
  StandAtCap(0);
  // All materials are held, so only the kill figures are short. Once a material is missing too,
  // the text is coloured and the battle log gets an entry.
  for (const char* held : {"魂魄", "魔核", "精金石"}) game.Give(held, 1);
  EXPECT_FALSE(BreakThrough(player()));
  EXPECT_THAT(game.Tip(), HasSubstr("突破至筑基需要获得\n"));
  EXPECT_EQ(game.Find("@tip/Image/Text").data().textColor, kWhite);
  EXPECT_THAT(game.BattleLog(), Not(HasSubstr("需要获得")));

  game.Dismiss();
  Bag().Remove("魔核", 1);
  EXPECT_FALSE(BreakThrough(player()));
  EXPECT_NE(game.Find("@tip/Image/Text").data().textColor, kWhite);
  EXPECT_THAT(game.BattleLog(), HasSubstr("需要获得"));
}

TEST_F(BreakthroughTest, AMaterialListedThriceIsTakenAsFarAsItIsHeld) {
  player().killDogCount = 10'000;
  player().killbosscount = 5;
  // Up to three are taken but one is enough: 1 and 2 are used up, and 5 leaves 2.
  for (const auto& [held, left] : {std::pair{1, 0}, {2, 0}, {5, 2}}) {
    StandAtCap(0);
    game.Give("精金石", held);
    EXPECT_TRUE(BreakThrough(player()));
    EXPECT_EQ(game.Count("精金石"), left);
    EXPECT_THAT(game.Tip(), Not(HasSubstr("错误代码")));
  }
  EXPECT_TRUE(player().heart2.use);
}

TEST_F(BreakthroughTest, TheLowestQualifyingPillReplacesEverything) {
  // No figures or materials are set up here, so the pill alone has to carry the breakthrough.
  // Holding one doesn't help at level 60, nor at the cap of rebirth 6.
  for (const char* pill : {"筑基丹", "昊元丹", "虚灵丹"}) game.Give(pill, 1);
  player().level = 60;
  EXPECT_FALSE(BreakThrough(player()));
  EXPECT_THAT(game.Tip(), HasSubstr("错误代码:026"));
  StandAtCap(6);
  EXPECT_FALSE(BreakThrough(player()));

  StandAtCap(1);
  EXPECT_TRUE(BreakThrough(player()));
  EXPECT_THAT(game.Tip(), HasSubstr("成功\n突破再无阻碍\n恭喜你突破成功"));
  EXPECT_EQ(game.Count("昊元丹"), 0);
  // Only the pill that fits this cap is used; the lower and the higher one stay in the bag.
  EXPECT_EQ(game.Count("筑基丹") + game.Count("虚灵丹"), 2);
  EXPECT_TRUE(player().heart4.use);
}

TEST_F(BreakthroughTest, ScoresLowerTheKillsNeeded) {
  MeetEveryDemand();
  // Zeroed after the helper set it to 5e7, so the tip shows 0 against the lowered need.
  player().killDogCount = 0;
  player().AnswerScore2 = 600;
  for (const auto& [rebirths, needed] : {std::pair{2, "80.000万"}, {3, "150.000万"}, {4, "500.000万"}}) {
    StandAtCap(rebirths);
    EXPECT_FALSE(BreakThrough(player()));
    EXPECT_THAT(game.Tip(), HasSubstr(Cat("魂魄:0/", needed, "\n")));
  }
}

TEST_F(BreakthroughTest, AnUnmetDemandIsNamed) {
  // Each row spoils one demand after all have been met, so the message can be traced to it. The
  // case at 7 keeps the first four pieces where five are wanted, and the case at 12 has one heart
  // level too many.
  const struct {
    int rebirths;
    void (*spoil)();
    const char* told;
  } cases[] = {
      {1, [] { player().equipmentlist[Slot::HiddenWeapon] = {}; }, "需要将暗器等级提升至30级"},
      {3, [] { player().heart9.currentLevel = 99; }, "第九本心法提升至100级"},
      {7, [] { std::fill(player().equipmentlist.begin() + 4, player().equipmentlist.end(), Equipment()); },
       "级[已达成]</color>\n<color=red>至少要拥有<color=orange>五</color>件霸王或者咸鱼系列装备[未达成]</color>\n"},
      {12, [] { player().heart4.currentLevel = 8193; }, "心法总等级需要达到73729/<color=orange>73728</color>级"},
      {14, [] { player().sky = player().mo.petinfo.petLV = 9; }, "宠物等级需要大于等于<color=orange>10</color>级"},
      {16, [] { player().sky -= 1; }, "京\n3.通天需要达到<color=orange>3900万</color>层\n4.宠物"}};
  for (const auto& [rebirths, spoil, told] : cases) {
    // The level needn't be at the cap, since the demands are checked without a breakthrough.
    player().rb = rebirths;
    MeetEveryDemand();
    spoil();
    EXPECT_FALSE(CheckBreakthroughDemands(player())) << rebirths;
    // A message may land in the tip or in the battle log, so both are searched.
    EXPECT_THAT(game.Tip() + game.BattleLog(), HasSubstr(told));
  }
}

}  // namespace
}  // namespace biluo
