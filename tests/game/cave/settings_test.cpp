/*
 * Checks the settings tab and the rules that hang on stored settings and item state: which gems
 * are recycled, what a full bag sells and when composing stops. Settings are changed through the
 * tab's toggles and fields, then read back from the player, the canvas or the tab itself, in one
 * case after a restart. The gem tests work through the making tab, and the bag test needs no tab,
 * since adding a piece is enough to start the sale.
 */
#include "cave_test.h"
#include "engine/services.h"

namespace biluo {
namespace {

TEST_F(CaveTest, EverySettingSurvivesARestart) {
  // The values are mixed on purpose: a restart that set every switch alike would fail on some of
  // them.
  const std::vector<std::pair<std::string, bool>> switches = {{"Filter/Toggle", true},
                                                              {"Fam/Toggle", true},
                                                              {"LogSwitch/Toggle", false},
                                                              {"SVIP/Toggle", false},
                                                              {"AutoUseYB/Toggle", true},
                                                              {"AddALLCount/Toggle", true},
                                                              {"AutoEjectRefreshFam/Toggle", true},
                                                              {"ReMakeEquipment/RemakeToggle (22)", true}};
  Open("Set");
  for (const auto& [path, on] : switches) game.Choose(Setting(path), on);
  game.Type(Setting("LogCount/InputField"), "1000");
  game.Type(Setting("MakeEquipment/InputField"), "7");
  game.Type(Setting("SetResolution/InputField"), "800");
  EXPECT_EQ(CanvasWidth(), 800);  // laid out at once, not only at the next start
  // Too small to be taken: the width must still be 800 after the restart.
  game.Type(Setting("SetResolution/InputField"), "649");

  game.Start();
  Open("Set");
  for (const auto& [path, on] : switches) EXPECT_EQ(game.Find(Setting(path)).toggle().isOn(), on) << path;
  // The test never touches these two, so they catch a restart that carries the tick of number 22
  // over to its neighbours.
  EXPECT_TRUE(game.Find(Setting("ReMakeEquipment/RemakeToggle (20)")).toggle().isOn());
  EXPECT_FALSE(game.Find(Setting("ReMakeEquipment/RemakeToggle (21)")).toggle().isOn());
  // 1000 was typed, but 512 is what is kept.
  EXPECT_EQ(player().log.maxlogcount, 512);
  EXPECT_EQ(game.TextAt(Setting("MakeEquipment/InputField")), "7");
  EXPECT_EQ(CanvasWidth(), 800);
}

TEST_F(CaveTest, SwitchesConfirmOnlyAfterTheFirstVisit) {
  Open("Set");
  game.Choose(Setting("LogSwitch/Toggle"), 0);
  EXPECT_EQ(game.Tip(), "");
  // The second opening is what makes the difference: the same switch was silent after the first
  // one.
  Open("Set");
  game.Choose(Setting("LogSwitch/Toggle"), 1);
  EXPECT_EQ(game.Tip(), "设置成功，签到日志会完全显示");

  // So does a switch that the opening of the tab has to move.
  game.Dismiss();
  // Changed behind the tab's back, so the toggle no longer agrees with the player and has to move
  // when the tab opens.
  player().xo.log = false;
  game.Press("UpFunction/FunctionBar_Other/Set");
  EXPECT_EQ(game.Tip(), "设置成功，签到日志会简化描述");
}

TEST_F(CaveTest, NamedGemLevelsAreRecycledAloneAndPlainOnesTogether) {
  for (const char* gem :
       {"一级生命宝石", "九级生命宝石", "二级生命宝石", "生命宝石[洪荒]", "生命宝石[混沌]", "六级原石"})
    game.Give(gem, 2);
  // The lock must protect this gem later, when the plain levels are cleared together.
  Bag().FindItem("二级生命宝石")->lockItem = true;
  Open("Make");
  game.Choose("Other/Make/ClearGemstone/Dropdown", 10);
  game.Press("Other/Make/ClearGemstone");
  // Only the chosen named gem goes, so five of six stacks remain. Its two pieces bring 64,000,000
  // points, or 32,000,000 each.
  EXPECT_EQ(game.Count("生命宝石[混沌]"), 0);
  EXPECT_EQ(Bag().itemList.size(), 5u);
  EXPECT_EQ(player().log.gemstoneScore, 6.4e7f);

  game.Choose("Other/Make/ClearGemstone/Dropdown", 8);
  game.Press("Other/Make/ClearGemstone");
  // The first and ninth level go in one press. The locked gem, the other named gem and the raw
  // stone are the three stacks left.
  EXPECT_EQ(Bag().itemList.size(), 3u);
  for (const char* kept : {"二级生命宝石", "生命宝石[洪荒]", "六级原石"}) EXPECT_EQ(game.Count(kept), 2) << kept;
}

TEST_F(CaveTest, AFullBagSellsItsLowPiecesAndCountsOnlyThoseSold) {
  player().log.maxBagCount = 4;
  for (const int stars : {1, 2, 2, 3}) Bag().Give(std::make_shared<Equipment>(Piece(0, 50, stars)));
  // Marked as part of a suit, so it must survive although its stars are low.
  Bag().equipmentList[1]->suit = 1;
  // The fifth piece exceeds the limit of 4 and sets off the sale. Two pieces go and three stay;
  // the log counts one 2-star piece, because the other is the suit piece.
  Bag().Give(std::make_shared<Equipment>(Piece(0, 50, 4)));
  EXPECT_EQ(Bag().equipmentList.size(), 3u);
  EXPECT_THAT(game.BattleLog(), HasSubstr("清理2阶装备共1件"));
}

TEST_F(CaveTest, ComposingStopsAtTheFirstStackThatLacksCharms) {
  game.Give("一级生命宝石", 14);
  game.Give("一级力量宝石", 5);
  game.Give("宝石合成符", 1);
  Open("Make");
  game.Press("Other/Make/ClearGemstone/OneGem");
  // Fourteen gems make two of the next level and so need two charms. The single charm would do for
  // the five strength gems, but work stops at the first stack that falls short, and the charm is
  // not spent either.
  EXPECT_THAT(game.BattleLog(), HasSubstr("还需要1个 宝石合成符"));
  EXPECT_EQ(game.Count("一级力量宝石"), 5);

  game.Give("宝石合成符", 1);
  game.Press("Other/Make/ClearGemstone/OneGem");
  // Ten of the fourteen become two gems of the second level, five for each, and four stay.
  EXPECT_EQ(game.Count("一级生命宝石"), 4);
  EXPECT_EQ(game.Count("二级生命宝石"), 2);
}

TEST_F(CaveTest, AGemWithNothingToBecomeCostsNothing) {
  game.Give("生命宝石[超脱]", 5);
  game.Give("宝石合成符", 1);
  Bag().FindItem("生命宝石[超脱]")->quality = 1;
  // Five gems and a charm would do for an ordinary gem; as this one has no next level, neither may
  // be taken.
  Open("Make");
  game.Press("Other/Make/ClearGemstone/OneGem");
  EXPECT_EQ(game.Count("生命宝石[超脱]"), 5);
  EXPECT_EQ(game.Count("宝石合成符"), 1);
}

}  // namespace
}  // namespace biluo
