/*
 * Checks how a player's figures are worked out from gear, hearts, essences, guild, suit, pets and
 * long-term scores. The fixture puts small tables in place, and the tests write straight into the
 * shared player record, run a calculation on it and read most results back from there. The full
 * calculation goes through Calculate, which works out points and base figures before the bonuses;
 * other tests call a single step, such as combat power or the suit, by itself.
 */
#include "game/progression/attributes.h"

#include "game/core/rule_test.h"
#include "game/pets/pet_table.h"
#include "game/progression/player_vip.h"

namespace biluo {
namespace {

class AttributesTest : public RuleTest {
 protected:
  void SetUp() override {
    RuleTest::SetUp();
    UseTable("Config/PlayerArt", NumberedTable(7));
    UseTable("A_New_Config/JobPanel", "0^平民^0&1^里正^0.25");
    // The sixteen numbers are two kinds of eight. Within a kind, the number at index n - 1 belongs
    // to the step of n pieces: for kind 0, two pieces bring 0.1 and seven bring 60.
    UseTable("Config/Suit", "0,0.1,0.2,0.3,40,0.5,60,0.7,0,0.01,0.02,0.03,4,0.05,6,0.07");
  }

  static void Calculate(const AttributeInputs& inputs = {}) {
    CalculatePointsAndBase(player(), inputs);
    ApplyBonuses(player(), inputs);
  }

  // Pieces go into the slots from zero up. Slots beyond the count keep what they wore before,
  // which the case of six pieces depends on.
  static void WearSuit(int pieces, float level, int kind) {
    for (int slot = 0; slot < pieces; ++slot) {
      Equipment& piece = Wear(slot, level);
      piece.suit = 1;
      piece.ad = kind;
      piece.nickName = slot == 0 ? "青云の戒指" : "青云の护符";
    }
  }
};

// The expected values were worked out apart from this code, in single precision.
TEST_F(AttributesTest, EverySourceCountsInItsOrder) {
  Player& hero = player();
  hero.level = 360;
  hero.art = Art::TianShan;
  hero.rb = 7;
  hero.sky = 40;
  hero.vipscore = 2'000'001;
  for (int number = 1; number <= 9; ++number) hero.heart(number).currentLevel = number == 7 ? 400 : 11.f * number;
  hero.heart9.use = true;

  Equipment& ring = Wear(Slot::Ring, 30);
  ring.organ = 2;
  ring.strongPoint = 7;
  ring.allPoint = 3;
  ring.attack = 100;
  ring.intensifyAttack = 50;
  Equipment& artifact = Wear(Slot::Artifact, 29);
  artifact.healthPoint = 9;
  artifact.maxHp = 70;
  artifact.intensifyHp = 30;
  artifact.critTime = 0.25f;
  hero.E1hole[0] = hero.E11hole[0] = {.nickName = "五级攻击宝石", .use = true, .hole1 = 20};

  hero.AnswerScore2 = 12;
  hero.log.iconlist = "101+205+";
  hero.log.sidelist = {1};
  hero.originpoint = 0.5f;
  hero.strongOrigin = 3;
  hero.bodyOrigin = 4;
  hero.YY = "--0--3--4--9-";
  hero.sY = 2;
  hero.pc.joblv = 1;
  hero.mo.HN1 = hero.mo.HN2 = hero.mo.TN3 = hero.mo.TN6 = 1;
  hero.mo.ajms = 20;
  hero.mo.petinfo = {.petLV = 10, .att = 0.75f};
  hero.mo.LT[0].lv = 5;
  hero.mo.LT[2].lv = 6;
  hero.xo = {.goldIndex = 1,
             .mbIndex = 11,
             .vip = 3,
             .holyatt2 = {2, 1, 2},
             .sacraments2 = {2},
             .fireInfinite = {2},
             .szZhuLing = {true}};

  // Twice, because nothing may carry over.
  for (int run = 0; run < 2; ++run) Calculate({.jadeCount = 2, .beastEssenceCount = 50});
  // These are compared exactly. A float sum or product is rounded at each step, so merely
  // regrouping the arithmetic of the calculation can change the last digit and fail here.
  EXPECT_EQ(hero.attack, 2.00197888e+09f);
  EXPECT_EQ(hero.defence, 256741072.f);
  EXPECT_EQ(hero.maxHp, 1.51236723e+09f);
  EXPECT_EQ(hero.crit, 35623208.f);
  EXPECT_EQ(hero.ce, 1.90681792e+09f);
  EXPECT_EQ(hero.maxenergy, 302704.188f);
  EXPECT_EQ(hero.hp, hero.maxHp);
  EXPECT_EQ(hero.critTime, 1.75f);
  EXPECT_FLOAT_EQ(hero.reduceHit, 0.7f);
  EXPECT_FLOAT_EQ(hero.finalHit, 2.88f);
}

TEST_F(AttributesTest, OnlyAGuildMemberGainsFromPostsAndTheVipLevel) {
  player().vip = 5;
  Calculate({.inHallOfFame = true, .jadeCount = 1});
  EXPECT_EQ(player().allPoint, 100);
  EXPECT_EQ(player().speExp, 1);
  Calculate({.guild = GuildBonus{.buildings = BuildingLevels{.Dodge = 5, .Reduce = 100}, .master = true},
             .inHallOfFame = true});
  EXPECT_FLOAT_EQ(player().allPoint, 160);
  EXPECT_FLOAT_EQ(player().speExp, 1.15f);
  EXPECT_FLOAT_EQ(player().speDodge, -5000);
  EXPECT_EQ(player().reduceHit, 0.95f);
}

TEST_F(AttributesTest, CombatPowerHasACeilingOnlyAboveTheScore) {
  player().maxHp = 1.6e22f;
  // A twentieth of 1.6e22 is 8e20. One point of score more holds ce to 7e20, while ce2 still shows
  // the full figure. The scores are doubles because a float cannot tell these two neighbours
  // apart.
  for (const auto& [score, power] : {std::pair{489'419'764., 8e20f}, {489'419'765., 7e20f}}) {
    player().vipscore = score;
    UpdateCombatPower(player());
    EXPECT_FLOAT_EQ(player().ce, power);
    EXPECT_FLOAT_EQ(player().ce2, 8e20f);
  }
}

TEST_F(AttributesTest, SuitStepsNeedTheirPiecesInOneTier) {
  WearSuit(8, 80, 0);
  player().GetSuitValue("", 0);
  // At level 80 the table's numbers count for three quarters. The steps of 2, 4 and 6 pieces add
  // up: (0.1 + 0.3 + 0.5) * 0.75 = 0.675, and 60 * 0.75 gives the 45.
  EXPECT_FLOAT_EQ(player().suitFinal, 0.675f);
  EXPECT_EQ(player().suitAllpoint, 45);
  EXPECT_FLOAT_EQ(player().suitCritTime, 2.625f);

  // These six fall below the table's first tier.
  WearSuit(6, 79, 0);
  // Slots 6 and 7 still hold level 80, so two pieces count: 0.1 * 0.75 = 0.075. No step that gives
  // attack is reached.
  player().GetSuitValue("", 0);
  EXPECT_FLOAT_EQ(player().suitFinal, 0.075f);
  EXPECT_EQ(player().suitAttack, 0);
  EXPECT_EQ(player().GetSuitValue("piece0", 1), "");
}

TEST_F(AttributesTest, TheSuitTextLightsWhatIsReached) {
  WearSuit(2, 80, 1);
  EXPECT_EQ(
      player().GetSuitValue("piece1", 1),
      "<color=grey><color=red>【1级防御套装】</color>\n青云●天涯（2/8）\n青云长剑\n青云项链\n"
      "<color=orange>青云戒指</color>\n<color=orange>青云护符</color>\n青云战盔\n青云铠甲\n青云短裤\n青云战靴</color>\n"
      "<color=#00ff00>2件套属性 减免伤害 +0.75%</color><color=grey>\n3件套属性 物理防御 +1.5%</color>"
      "<color=grey>\n4件套属性 减免伤害 +2.25%</color><color=grey>\n5件套属性 五行防御 +3</color>"
      "<color=grey>\n6件套属性 减免伤害 +3.75%</color><color=grey>\n7件套属性 所有属性 +4</color>"
      "<color=grey>\n8件套属性 命中概率 +5.25%\n8件套属性 闪避概率 +5.25%</color>\n"
      "<color=#00ff00>天涯(2/8)\n昨夜西风凋碧树\n独上高楼,望尽天涯路</color>");
}

TEST_F(AttributesTest, TheLongTermCurvesBendAtTheirBounds) {
  for (const auto& [score, rate] : {std::pair{2e6f, 0.00005f},
                                    {2'000'001, 0.0000495f},
                                    {40.5e6f, 0.0000305f},
                                    {49.5e6f, 0.0000278f},
                                    {59.5e6f, 0.0000258f},
                                    {5e8f, 0.0000218f}}) {
    player().vipscore = score;
    // The rate applies to the whole score, not just to the part above a bound: 2,000,000 gives
    // 100, and one point more gives about 99.
    EXPECT_EQ(player().CalALLpoint(), rate * score) << score;
  }
  for (const auto& [used, percent] : {std::pair{10, 18.f}, {11, 23}, {20, 45.5f}, {21, 49}, {200, 1296.5f}, {201, 0}}) {
    player().mo.ajms = used;
    EXPECT_EQ(player().GetP(), percent) << used;
  }
}

TEST_F(AttributesTest, TheVipLevelFollowsTheScore) {
  const struct {
    double score;
    std::string next, label;
  } cases[] = {{99, "0", "<color=#00ff00ff>V0</color>"},
               {100, "3000", "<color=#00ff00ff>V1</color>"},
               {10'000, "20000", "<color=#FFFF00ff>v4</color>"},
               {999'999, "1000000", "<color=#FF6103ff>V12</color>"}};
  for (const auto& [score, next, label] : cases) {
    player().vipscore = score;
    // UpdateVIP has to run before VipLabel, which reads the level from the updated player. It
    // returns the score of the next level as text, but 0 for a score still below the first level.
    EXPECT_EQ(UpdateVIP(player()), next);
    EXPECT_EQ(VipLabel(player()), label);
  }
  player().vipscore = 1e6;
  UpdateVIP(player());
  EXPECT_THAT(VipLabel(player()), HasSubstr("神壕"));
}

TEST_F(AttributesTest, ThePetBonusTakesLevelsCommanderAndAssists) {
  player().mo.kenl.pl.fill(100);
  player().mo.kenl.curP = 69;
  pet_table::UpdatePetAtt(player());
  EXPECT_FLOAT_EQ(player().mo.petinfo.att, 4.4055f);
  // Levels and the current pet stay as they were, so the rise from 4.4055 to about 16.74 is the
  // work of the 35 assists alone.
  std::fill_n(player().xo.petHelp.begin(), 35, XianJieAtt::kOwned);
  pet_table::UpdatePetAtt(player());
  EXPECT_NEAR(player().mo.petinfo.att, 16.74, 0.005);
}

}  // namespace
}  // namespace biluo
