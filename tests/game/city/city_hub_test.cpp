/*
 * Tests the way into the city and what lies behind its doors. The gate is checked first by calling
 * PassCityGate, then through the tower's button, where membership of a guild decides. The door
 * tests set the level on either side of a door's limit and look at which panel is open and what
 * was said. The hall of fame is fed from one text that is parsed into seats, and a step recorder
 * checks the order of saves and tips.
 */
#include "city_test.h"
#include "engine/services.h"
#include "game/city/city_gate.h"
#include "game/core/hall_of_fame.h"
#include "game/core/records/record_json.h"
#include "game/guild/gang_join.h"
#include "game/online/daily_reset.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

TEST_F(CityTest, TheGateWeighsEveryConditionAndTopsUpTheScoresFirst) {
  struct Case {
    const char* what;
    int floor;
    int levelBonus;
    float level;
    bool member;
    bool opens;
  };
  // Each refused row fails in one condition only. Level and bonus are added together: 250 and 7
  // pass with 257, while 250 and 6 stop at 256. The floor must be above 1000.
  for (const Case& c :
       {Case{"all met", 1001, 0, 420, true, true}, Case{"floor 1000", 1000, 0, 420, true, false},
        Case{"level and bonus 257", 1200, 7, 250, true, true}, Case{"level and bonus 256", 1200, 6, 250, true, false},
        Case{"no guild", 1200, 0, 420, false, false}}) {
    player().sky = c.floor;
    player().articlemaxlv = c.levelBonus;
    player().level = c.level;
    // Cleared in each round, so that a score topped up in one case cannot count in the next.
    player().AnswerScore2 = 0;
    EXPECT_EQ(PassCityGate(player(), c.member, SignedInLongEnough(player())), c.opens) << c.what;
    // The top-up depends on the floor alone: the rows with too low a level or without a guild are
    // refused and still receive 6900.
    EXPECT_EQ(player().AnswerScore2, c.floor > 1000 ? 6900 : 0) << c.what;
    EXPECT_EQ(player().EndlessScore2, 100) << c.what;
  }
  // The last row left floor 1200 and level 420, and membership is now given, so the 13 signed days
  // are the only thing that can refuse.
  player().log.signlist.resize(13);
  EXPECT_FALSE(PassCityGate(player(), true, SignedInLongEnough(player())));
}

TEST_F(CityTest, TheTowerDoorRefusesAPlayerOutsideAGuildWithTheGateText) {
  game.Find("Fight/OutField").Show();
  game.Press("Fight/OutField/Enter");
  EXPECT_EQ(game.Tip(), LoadText("T01"));
  EXPECT_THAT(game.Tip(), HasSubstr("帮派"));
  EXPECT_FALSE(game.Find("Fight/OutCity").active());
  // The refusal does not take back the score that the gate granted on the way.
  EXPECT_EQ(player().AnswerScore2, 6900);
}

TEST_F(CityTest, AGuildMemberEntersFromTheTower) {
  Gang guild;
  // Having a guild loaded is not enough: its list of members must contain the player's id. Nothing
  // else is changed before the second press, so the fixture's player already meets the other
  // conditions.
  guild.gangNumberList.emplace_back().id = "someone else";
  GangJoin::instance->gang = guild;
  game.Find("Fight/OutField").Show();
  game.Press("Fight/OutField/Enter");
  EXPECT_EQ(game.Tip(), LoadText("T01"));
  game.Dismiss();
  GangJoin::instance->gang->gangNumberList.emplace_back().id = player().id;
  game.Press("Fight/OutField/Enter");
  EXPECT_TRUE(game.Find("Fight/OutCity").shown());
  game.Press("Fight/OutCity/Exit");
  EXPECT_FALSE(game.Find("Fight/OutCity").active());
}

TEST_F(CityTest, DoorsOpenByLevelAndShowOnlyTheirPanel) {
  player().level = 398;
  // Opened through the helper the first time; later doors are pressed directly, because the city
  // is already on screen.
  OpenDoor("Nobility");
  EXPECT_EQ(game.Tip(), "399级开放<color=red> 爵位 </color>");
  EXPECT_THAT(game.BattleLog(), HasSubstr("399级开放"));
  EXPECT_FALSE(game.Find("Fight/CityPanel").active());
  game.Dismiss();
  player().level = 399;
  game.Press("Fight/OutCity/Nobility");
  EXPECT_TRUE(game.Find("Fight/CityPanel/Nobility").shown());
  EXPECT_THAT(game.TextAt("Fight/CityPanel/Nobility/Text (4)"), HasSubstr("【金币】"));
  game.Press("Fight/CityPanel/Nobility/Return");
  // The panels share one parent, so opening the next door must leave the former panel closed.
  game.Press("Fight/OutCity/Baby");
  EXPECT_TRUE(game.Find("Fight/CityPanel/Baby").shown());
  EXPECT_FALSE(game.Find("Fight/CityPanel/Nobility").active());
}

// The arena opens on the level alone, whatever the techniques; inside it only the way back does anything.
TEST_F(CityTest, TheArenaDoorOpensAtLevel350OnAPanelThatHoldsNothingYet) {
  player().level = 349;
  OpenDoor("PVP");
  EXPECT_EQ(game.Tip(), "350级并且9本心法全部达到4096级将开放 竞技场");
  EXPECT_FALSE(game.Find("Fight/CityPanel").active());
  game.Dismiss();
  player().level = 350;
  game.Press("Fight/OutCity/PVP");
  EXPECT_TRUE(game.Find("Fight/CityPanel/PVP").shown());
  // Nothing can be exchanged yet.
  EXPECT_FALSE(game.Find("Fight/CityPanel/PVP/ExChange").button().interactable());
  game.Press("Fight/CityPanel/PVP/Return");
  EXPECT_FALSE(game.Find("Fight/CityPanel/PVP").active());
  EXPECT_TRUE(game.Find("Fight/OutCity").shown());
}

TEST_F(CityTest, TheHallOfFameShowsNamesNotIdsAndIsWorshippedOncePerDay) {
  std::string hall;
  // One seat is title, words, name and id, divided by dashes and closed by a plus sign. Seat 5
  // reads 第6席, 愿与诸君共勉, 剑客5, 105. The space in front of the title must not reach the screen.
  for (int seat = 0; seat < 20; ++seat) hall += Cat(" 第", seat + 1, "席-愿与诸君共勉-剑客", seat, "-10", seat, "- +");
  SetHallOfFame(hall);
  OpenDoor("Hof");
  const std::string first = "Fight/CityPanel/Hof/Viewport/Content/GemItem0 (0)/";
  EXPECT_EQ(game.TextAt(first + "Text (1)"), "<color=#ee0099>第1席</color>");
  EXPECT_EQ(game.TextAt(first + "Text"), "剑客0");
  // The first seat's title is coloured, the fourth one's is plain.
  EXPECT_EQ(game.TextAt("Fight/CityPanel/Hof/Viewport/Content/GemItem0 (3)/Text (1)"), "第4席");
  game.Press("Fight/CityPanel/Hof/Viewport/Content/GemItem0 (5)/Button");
  EXPECT_EQ(game.Tip(), "膜拜<<color=red>剑客5</color>>成功\n获得法宝升级材料500个\n愿与诸君共勉");
  // Each of the four kinds comes to 500, not 500 shared among them.
  for (const char* orb : {"青龙宝珠", "朱雀宝珠", "白虎宝珠", "玄武宝珠"}) EXPECT_EQ(game.Count(orb), 500) << orb;
  EXPECT_FALSE(player().log.canClick);
  game.Dismiss();
  game.Press("Fight/CityPanel/Hof/Return");
  game.Press("Fight/OutCity/Hof");
  // The panel was closed and opened again, so the used-up worship is read from the player and not
  // from the pressed button; a seat other than the pressed one is locked as well.
  EXPECT_FALSE(game.Find(first + "Button").button().interactable());

  // A short or broken text leaves the missing seats empty.
  SetHallOfFame("甲-言-名-1-+乙-缺+丙-言-名-3-");
  game.Press("Fight/CityPanel/Hof/Return");
  game.Press("Fight/OutCity/Hof");
  const auto seatShown = [&](int seat) {
    return game.Find(Cat("Fight/CityPanel/Hof/Viewport/Content/GemItem0 (", seat, ")")).active();
  };
  EXPECT_TRUE(seatShown(0));
  EXPECT_FALSE(seatShown(1));
  EXPECT_TRUE(seatShown(2));
  EXPECT_FALSE(seatShown(3));

  // An empty text is treated as a failed load and reported, unlike one that is merely short.
  SetHallOfFame("");
  game.Press("Fight/CityPanel/Hof/Return");
  game.Press("Fight/OutCity/Hof");
  EXPECT_EQ(game.Tip(), "服务器异常\n重启游戏再进行此操作");
}

// A worship saves with an upload before it speaks, as a tip and then a roll tip; a door above the player's level
// speaks as a tip and a roll tip; the team boss's door opens its panel, which reads its rooms (here, outside a guild,
// it cannot), and then says over it that it is not open yet.
TEST_F(CityTest, AWorshipAndTheDoorsSpeakAndSaveInTurn) {
  using testing::ElementsAre;
  std::string hall;
  for (int seat = 0; seat < 20; ++seat) hall += Cat(" 第", seat + 1, "席-愿与诸君共勉-剑客", seat, "-10", seat, "- +");
  SetHallOfFame(hall);
  OpenDoor("Hof");
  // Started after the hall is open, so the steps of entering are left out.
  StepRecorder steps(game);
  game.Press("Fight/CityPanel/Hof/Viewport/Content/GemItem0 (5)/Button");
  // The recorded text carries no colour tags, unlike the one that Tip returns for the same
  // worship.
  const std::string worship = "膜拜<剑客5>成功\n获得法宝升级材料500个\n愿与诸君共勉";
  // Only these three kinds are compared, so other steps of the press do not disturb the order. The
  // save has to come first, with the upload asked for.
  EXPECT_THAT(steps.Since(0, {GameStep::Kind::kTip, GameStep::Kind::kRollTip, GameStep::Kind::kSave}),
              ElementsAre(Save(true), Tip(worship), RollTip(worship)));
  game.Dismiss();
  game.Press("Fight/CityPanel/Hof/Return");

  player().level = 298;
  steps.Clear();
  game.Press("Fight/OutCity/Boss");
  const std::string gate = "299级开放组队副本，可获得大量珍贵道具，更有超多vip积分可获取";
  EXPECT_THAT(steps.all(), ElementsAre(Tip(gate), RollTip(gate)));
  game.Dismiss();
  player().level = 299;
  // Emptied before each press, so the list holds that door's steps alone and also proves that
  // opening it saves nothing.
  steps.Clear();
  game.Press("Fight/OutCity/Boss");
  EXPECT_THAT(steps.all(), ElementsAre(Tip("服务器未连接"), Tip("暂未开放")));
  EXPECT_TRUE(game.Find("Fight/CityPanel/Boss").shown());
}

TEST_F(CityTest, TheBeastPanelFollowsTheLevelBandAndTheEssence) {
  // The panel is closed and opened for each reading, so its text is worked out anew from the
  // present level and bag. The attack stands in the third line.
  const auto attackLine = [&] {
    OpenDoor("Baby");
    const std::string text = game.TextAt("Fight/CityPanel/Baby/Text");
    game.Press("Fight/CityPanel/Baby/Return");
    return Split(text, "\n").at(2);
  };
  player().level = 255;
  EXPECT_EQ(attackLine(), "攻击+8424.3万");
  player().level = 256;
  // One level doubles the value: 84,243,000 becomes 168,486,000, shown as 1.7亿. The essence adds
  // half of that again, about 252,700,000, shown as 2.5亿.
  EXPECT_EQ(attackLine(), "攻击+1.7亿");
  game.Give("神兽精华", 500);
  EXPECT_EQ(attackLine(), "攻击+2.5亿");
}

}  // namespace
}  // namespace biluo
