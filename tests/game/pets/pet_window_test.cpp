/*
 * Drives the pet window by pressing its buttons and reads back both the texts it shows and the
 * records it changes. The fixture opens one tab, and most actions then take a press followed by a
 * confirmation in the tip. Kennel, pet info and tempering levels all live in the player record, so
 * a test sets them up before it presses. Checks placed after game.Start() look at the state after
 * a fresh start and so show what was saved.
 */
#include "engine/random.h"
#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/pet_records.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "support/game_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

class PetWindowTest : public GameTest {
 protected:
  // The bag is emptied so that item counts, and what feeding can eat, come only from what a test
  // gives.
  void SetUp() override {
    GameTest::SetUp();
    player().level = 399;
    Bag().itemList.clear();
  }

  // Tips are dismissed before the pet window opens but not after the tab is pressed, so a tip
  // raised by the tab itself can still be read.
  void Open(const std::string& tab = "Button") {
    game.Press("DownFunction/Other");
    game.Dismiss();
    game.Press("UpFunction/FunctionBar_Other/Pet");
    Press("GameObject/" + tab);
  }

  void Press(const std::string& path) { game.Press("Other/Pet/" + path); }
  void Confirm() { game.Press("@tip/Return"); }
  void Feed() {
    Press("PetPeiYang/Button (5)");
    Confirm();
  }
  std::string TextAt(const std::string& path) const { return PlainText(game.TextAt("Other/Pet/" + path)); }
  std::string Tip() const { return PlainText(game.Tip()); }

  // The rows run from the highest pet down: pet 72 is One (1) and pet 1 is One (72).
  static std::string Row(int pet) { return Cat("PetCall/Scroll View/Viewport/Content/One (", 73 - pet, ")"); }
  static std::string Temper(int entry) { return Cat("PetBody/TheHeart/HeartItem (", entry, ")/Fight (2)"); }
  static Kennel1& kennel() { return player().mo.kenl; }
  static PetInfo& info() { return player().mo.petinfo; }
};

TEST_F(PetWindowTest, TheFirstSummonListsItsWinningsAndIsSaved) {
  player().lingshi = 19;
  Open("Button (1)");
  {
    // Ten draws take the counter from 1 to 11 and pass 10, the one that yields a pet. The lowest
    // roll makes it pet 12, and the other nine draws are food.
    const ScriptedDice dice{0};
    Press("PetCall/Cost/One");
  }
  const std::string result = "PetCall/CallResult/Scroll View (1)/Viewport/Content/";
  EXPECT_EQ(TextAt(result + "Text"), "召唤结果：\n狗粮   1星\n御风   1星\n");
  EXPECT_EQ(TextAt(result + "Text (1)"), "\n数量：9\n数量：1");
  EXPECT_EQ(TextAt(Row(12) + "/Title"), "御风   1星   0级");
  // The single copy just drawn shows as none held, yet it is enough to make the row appear.
  EXPECT_EQ(TextAt(Row(12) + "/Copies"), "拥有:0");
  EXPECT_FALSE(game.Find("Other/Pet/" + Row(11)).active());

  Press("PetCall/Cost/One");
  EXPECT_EQ(Tip(), "灵石不足，无法召唤宠物");
  game.Start();
  EXPECT_EQ((std::array{player().lingshi, info().kennel, info().kc, info().a1, kennel().gl, kennel().p[12]}),
            (std::array{9, 11, 1, 1, 9, 0}));
}

// A second bulk summon confirmed while one runs runs beside it; every batch checks the stones again.
TEST_F(PetWindowTest, BulkSummonsRunSideBySideAndSaveHoweverTheyEnd) {
  player().lingshi = 100'000;
  Open("Button (1)");
  Press("PetCall/Cost/Thousand");
  EXPECT_EQ(info().a4, 1);

  // Enough for one full run of 200'000 and one stone more, so the runs below compete for the same
  // stones and the last must stop when they run out.
  player().lingshi = 200'001;
  for (int press = 0; press < 2; ++press) {
    Press("PetCall/Cost/Thousand");
    EXPECT_THAT(Tip(), HasSubstr("是否消耗20万灵石召唤20万次"));
    Confirm();
  }
  game.Wait(1);
  // Each of the two runs has finished three batches on top of the earlier count of 1.
  EXPECT_EQ(info().a4, 7);
  EXPECT_TRUE(QuietBatch::HoldsSaves());
  // Leaving the window ends both runs: the count stays at 7 and the hold on saving is released.
  game.Press("DownFunction/Role");
  game.Wait(1);
  EXPECT_EQ(info().a4, 7);
  EXPECT_FALSE(QuietBatch::HoldsSaves());

  Open("Button (1)");
  Press("PetCall/Cost/Thousand");
  Confirm();
  game.Wait(10);
  EXPECT_FALSE(QuietBatch::HoldsSaves());
  game.Start();
  EXPECT_EQ(player().lingshi, 1);
  // The starting 1, the 10'000 draws of the first press and 200'000 from all the bulk runs
  // together.
  EXPECT_EQ(info().kennel, 210'001);
}

TEST_F(PetWindowTest, ASecondPressOnOnePetLeadsToTheQuickAndOneKeyRuns) {
  kennel().p[1] = kennel().p[72] = 500;
  kennel().p[2] = 17;
  kennel().gl = 5000;
  Open("Button (1)");
  // The presses on pet 72 are split by one on pet 1, so they don't count as a repeat. The next
  // press does, and it still raises the pet before it makes the offer.
  for (const int pet : {72, 1, 72}) Press(Row(pet) + "/Up");
  EXPECT_EQ(Tip(), "");
  Press(Row(72) + "/Up");
  EXPECT_EQ(Tip(), "是否快速升级当前宠物");
  EXPECT_EQ(kennel().pl[72], 3);
  {
    // 97 levels, then a cap tip for each of the three attempts left; the save comes before the offer.
    StepRecorder steps(game);
    Confirm();
    EXPECT_THAT(
        steps.Since(0, {GameStep::Kind::kTip, GameStep::Kind::kSave}),
        testing::ElementsAre(biluo::Tip("当前宠物已经满级，无法继续提升"), biluo::Tip("当前宠物已经满级，无法继续提升"),
                             biluo::Tip("当前宠物已经满级，无法继续提升"), Save(true),
                             biluo::Tip(HasSubstr("是否一键升级所有宠物"))));
  }
  EXPECT_EQ(TextAt(Row(72) + "/Copies"), "已满级");
  EXPECT_THAT(Tip(), HasSubstr("是否一键升级所有宠物"));
  {
    // Pets 1 and 72 meet the cap, once each; the others lack copies. No closing message follows the save.
    StepRecorder steps(game);
    Confirm();
    EXPECT_THAT(steps.Since(0, {GameStep::Kind::kTip, GameStep::Kind::kSave}),
                testing::ElementsAre(biluo::Tip("当前宠物已经满级，无法继续提升"),
                                     biluo::Tip("当前宠物已经满级，无法继续提升"), Save(true)));
  }
  game.Dismiss();
  EXPECT_EQ(kennel().pl[1], 100);
  Press(Row(2) + "/Up");
  // Pet 2 got three levels from the one-key run, which claim 15 of its 17 copies and leave 2
  // towards the next 5. The food went from 5000 by 10 for each of 100 + 100 + 3 levels to 2970.
  EXPECT_EQ(Tip(), "材料不足，提升宠物等级需要\n驱神2/5，狗粮2970/10");
  game.Start();
  // Pets 1 and 2 give 0.001 a level and pet 72 gives 0.018: 100, 3 and 100 levels.
  EXPECT_FLOAT_EQ(info().att, (0.1f + 0.003f + 1.8f) * 0.01f);
}

TEST_F(PetWindowTest, TheCommanderScalesTheBonusThatReachesTheAttributes) {
  kennel().p.fill(500);
  kennel().pl.fill(100);
  Open("Button (1)");
  Press(Row(72));
  EXPECT_THAT(Tip(), HasSubstr("\n每级提升角色 0.09% 角色总攻击、总防御、总生命。满级提升 9.00%"));
  game.Dismiss();
  Press(Row(72) + "/Fight");
  EXPECT_THAT(Tip(), HasSubstr("所有宠物 18% 面板属性"));
  EXPECT_EQ(kennel().curP, 1);
  // Read before the change is confirmed. A ratio near 5.4 is far more than the commander's 18 %
  // could add, so it also covers the bonus of the levels filled in above.
  const float attack = player().attack;
  Confirm();
  game.Dismiss();
  Press("GameObject/Button");
  EXPECT_EQ(TextAt("PetPeiYang/ATT6 (1)"), "统帅：魇祷 9星 100级\n统帅BUFF：提升宠物总面板属性 18 %");
  EXPECT_THAT(TextAt("PetPeiYang/ATT3"), HasSubstr("角色总攻击+4.605"));
  game.Press("DownFunction/Role");
  EXPECT_NEAR(player().attack / attack, 5.4055, 0.05);
}

TEST_F(PetWindowTest, FeedingEatsOnlyWhatItMayAndCreditsOnlyWhatItAte) {
  Open();
  const auto giveGem = [&](const std::string& name, int64_t count, float quality) {
    game.Give(name, count);
    Bag().FindItem(name)->quality = quality;
  };
  // Three gems that differ in what protects them: the first may be eaten, the second has quality
  // 21 and the third is locked.
  giveGem("一级攻击宝石", 20'000'000, 1);
  giveGem("二级攻击宝石", 3, 21);
  giveGem("三级攻击宝石", 3, 3);
  Bag().FindItem("三级攻击宝石")->lockItem = true;
  game.Give("神级宝石精华", 6);
  player().vipscore = 999'999;
  player().log.gemstoneScore = 1;
  Feed();
  // The experience is compared with the gems that really left the bag: 15'900'000 eaten at 7 each.
  EXPECT_EQ(info().petExp, 7.f * static_cast<float>(20'000'000 - game.Count("一级攻击宝石")));
  EXPECT_EQ(game.Count("一级攻击宝石"), 4'100'000);
  EXPECT_EQ(game.Count("二级攻击宝石"), 3);
  EXPECT_EQ(game.Count("三级攻击宝石"), 3);
  EXPECT_EQ(game.Count("神级宝石精华"), 6);
  EXPECT_EQ(player().log.gemstoneScore, 1);

  // The leftover gems go first, so that they add nothing to the sum checked below.
  Bag().Remove("一级攻击宝石", 4'100'000);
  info().petExp = 0;
  game.Give("五级原石", 250'000);
  // One point more than before, and now the six essences that were left alone are eaten too.
  player().vipscore = 1'000'000;
  player().log.gemstoneScore = 1e6f;
  Feed();
  game.Start();
  // The stones give 4234 each, the score counts one for one and is then zeroed, and the six
  // essences make up the 3.69e8.
  EXPECT_FLOAT_EQ(info().petExp, 250'000 * 4234.f + 1e6f + 3.69e8f);
  EXPECT_EQ(game.Count("五级原石") + game.Count("神级宝石精华"), 0);
  EXPECT_EQ(player().log.gemstoneScore, 0);
}

TEST_F(PetWindowTest, TemperingIsGatedBoughtAndCapped) {
  kennel().pl.fill(0);
  std::fill_n(&kennel().pl[1], 10, 50);
  // Nine pets at 50 and one at 49 make 499, one short of the 500 levels that open the tab.
  kennel().pl[1] = 49;
  LianTiList& tempering = player().mo.LT;
  tempering[0].lv = 2;
  tempering[1].lv = 95;
  tempering[3].lv = 100;
  // The levels set above, 2 + 95 + 100, already account for 197'000 food at 1000 each. What
  // remains pays for exactly one level.
  kennel().gl = 197'000 + 1000;
  Open("Button (2)");
  EXPECT_THAT(Tip(), HasSubstr("当前宠物总等级为499级"));
  game.Dismiss();
  kennel().pl[1] = 50;
  Press("GameObject/Button (2)");
  EXPECT_EQ(TextAt(Temper(3)), "已满级");

  Press(Temper(0));
  EXPECT_EQ(TextAt("PetBody/TheHeart/HeartItem (0)/Text"), "星芒   Lv.3   增加0.9%攻击");
  Press(Temper(0));
  EXPECT_EQ(Tip(), "将 星芒 升到4需要消耗 0/1000 狗粮");
  game.Dismiss();

  // Enough for ten levels, so the offer is for ten although this entry is only five below its cap
  // of 100.
  kennel().gl += 10'001;
  Press(Temper(1));
  EXPECT_THAT(Tip(), HasSubstr("是否升级10次"));
  // A cultivated pet that is due many levels gains one with each level bought, drawn or not.
  info().petLV = 1;
  info().petExp = 4e12f;
  {
    StepRecorder steps(game);
    Confirm();
    // The five levels left below the cap, one cap tip for the runs past it, and one save with its upload.
    EXPECT_THAT(steps.Since(0, {GameStep::Kind::kTip, GameStep::Kind::kSave}),
                testing::ElementsAre(biluo::Tip("已经达到上限，无法继续升级"), Save(true)));
  }
  EXPECT_EQ(Tip(), "已经达到上限，无法继续升级");
  EXPECT_EQ(info().petLV, 1 + 5);
  game.Dismiss();

  // This entry has a cap of 10'000 instead of 100, and one confirmation is enough to reach it.
  kennel().gl = 2'000'000'000;
  Press(Temper(4));
  Confirm();
  EXPECT_EQ(Tip(), "已经达到上限2，无法继续升级");
  game.Start();
  EXPECT_EQ(player().mo.LT[1].lv, 100);
  EXPECT_EQ(player().mo.LT[4].lv, 10'000);
}

TEST_F(PetWindowTest, AnAssistSlotNeedsMoreThanItsCost) {
  const std::string last = "PetZhuZhan/Scroll View/Viewport/Content/Item34";
  kennel().pl[1] = 100;
  // Exactly the cost of the last slot, which is refused; with 8045 the purchase goes through and
  // leaves 1.
  game.Give("天晶石", 8044);
  Open("Button (3)");
  Press(last);
  Confirm();
  EXPECT_EQ(Tip(), "材料不足，可在仙界副本或者仙界商店获取");
  game.Dismiss();

  game.Give("天晶石", 1);
  Press(last);
  Confirm();
  EXPECT_EQ(TextAt("PetZhuZhan/Text"), "当前宠物助战可使出战宠物增幅+8%");
  EXPECT_FALSE(game.Find("Other/Pet/" + last).button().interactable());
  game.Start();
  EXPECT_EQ(game.Count("天晶石"), 1);
  // Pet 1 at level 100 gives 0.1 * 0.01, raised by the 8 % of the assist slot.
  EXPECT_FLOAT_EQ(info().att, 0.1f * 0.01f * 1.08f);
}

}  // namespace
}  // namespace biluo
