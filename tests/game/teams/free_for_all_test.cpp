/*
 * Tests the battle of the three factions at two levels. The first tests build a ZhaTianBang
 * document by hand, run ComputeBattle on it and read its log, ranking and scores, or pass it on to
 * the functions that turn it into text or pay a claim. The last test lets several players take
 * turns on one TeamServer through a week of signing up, staking, battle, claiming and worship.
 * There the stored document is the shared state: the battle is computed once, and later visitors
 * read the same result.
 */
#include "game/teams/free_for_all.h"

#include "engine/random.h"
#include "engine/rich_text.h"
#include "game/core/quality_color.h"
#include "game/teams/disordered.h"
#include "game/teams/teams_test.h"
#include "support/step_recorder.h"

namespace biluo {
namespace {

using testing::ElementsAre;

constexpr char kPanel[] = "Fight/CityPanel/Disordered/";

// Parses the document anew at each call, so a test sees what the server holds now and not what a
// panel has drawn.
ZhaTianBang Stored(const TeamServer& server) {
  return FromJson<ZhaTianBang>(server.Operate().ShowDocument("SanGUO", 7));
}

// Waits a second after the press, so that requests and the tips that follow them are done before
// the next check.
void Press(HeadlessGame& game, const std::string& path) {
  game.Press(path);
  game.Wait(1);
}

// Factions count from 1 while kFactions counts from 0, hence the step down. The nick doubles as
// the id, so nicks must differ within a document.
SanGuoPerson Member(const std::string& nick, float ce, int faction) {
  return {.id = nick, .ce = ce, .nick = nick, .gang = std::string(kFactions[faction - 1])};
}

// Names run on across the factions in the order zha, yun, tang: {1, 1}, {3}, {} gives m1 and m2 to
// the first and m3 to the second. The expected logs depend on this numbering.
ZhaTianBang WithMembers(std::vector<float> zha, std::vector<float> yun, std::vector<float> tang) {
  ZhaTianBang document;
  int name = 0;
  for (int faction = 1; faction <= 3; ++faction) {
    for (const float ce : faction == 1 ? zha : faction == 2 ? yun : tang) {
      Faction(document, faction).numberlist.push_back(Member(Cat("m", ++name), ce, faction));
    }
  }
  return document;
}

TEST(FreeForAllBattle, FactionsFightInTurnUntilOneIsLeft) {
  // m1 with 3 beats m2 with 2, which puts 云岚宗 out first and so third. He then beats m3 with 1,
  // which leaves 唐门 second.
  ZhaTianBang document = WithMembers({3}, {2}, {1});
  ComputeBattle(document);
  EXPECT_EQ(document.pk,
            "第1回合：m1战胜了m2\n<color=green>云岚宗已经无力再战，退出了赛场</color>\n第2回合：m1战胜了m3\n"
            "比赛结束，炸天帮成为了本次帮派大乱斗的霸主");
  EXPECT_THAT(document.FirstStr, testing::ElementsAre("炸天帮"));
  EXPECT_THAT(document.SecondStr, testing::ElementsAre("唐门"));
  EXPECT_THAT(document.ThirdStr, testing::ElementsAre("云岚宗"));
  // The round ends one above the number of fights: two were fought here, and a battle without a
  // fight ends at 1.
  EXPECT_EQ(document.round, 3);
  EXPECT_EQ(document.num, 0);
  // m1 has won twice and holds 4; m2 has lost his one fight and holds 1.
  EXPECT_EQ(document.first.at(0).score, 4);
  EXPECT_EQ(document.third.at(0).score, 1);

  // Equal power: the defender wins, and in the final the side of the higher number.
  document = WithMembers({5}, {5}, {5});
  // m2 defends against m1 and wins at 5 to 5, so 炸天帮 is out. In the final m3 wins at equal power,
  // because 唐门 has the higher number.
  ComputeBattle(document);
  EXPECT_THAT(document.pk, HasSubstr("第1回合：m2战胜了m1"));
  EXPECT_EQ(document.FirstStr.back(), "唐门");

  // Ten wins retire a fighter with the line of his faction, and he is named.
  document = WithMembers({100}, std::vector<float>(6, 1), std::vector<float>(6, 1));
  // Twelve opponents are enough for ten wins in a row. The weak m99 keeps the faction manned when
  // m1 retires.
  document.zha.numberlist.push_back(Member("m99", 0.5f, 1));
  ComputeBattle(document);
  EXPECT_THAT(document.pk, HasSubstr("<color=purple>【炸天帮】</color><color=red>m1连胜10场，已经无力再战</color>"));
  EXPECT_THAT(ResultText(document), HasSubstr("MVP：m1"));
}

// Names are other players' text: the log, the lists and the result show them as typed, whoever wrote the log, and
// only the battle's own tags take effect.
TEST(FreeForAllBattle, NamesInTheLogAndTheListsShowAsTyped) {
  const std::string sized = "<size=200>大</size>", closing = "</color>red";
  ZhaTianBang document = WithMembers({100}, std::vector<float>(6, 1), std::vector<float>(6, 1));
  // The sized name goes to the strongest fighter, so that it appears in the first round and as
  // MVP; the one with a closing tag goes to a fighter he meets later.
  document.zha.numberlist[0].nick = sized;
  document.tang.numberlist[0].nick = closing;
  ComputeBattle(document);
  const std::string log = BattleLogText(document, "");
  // PlainText drops the tags that take effect. A name that still shows its tags afterwards was
  // therefore treated as text.
  EXPECT_THAT(PlainText(log), HasSubstr(Cat("第1回合：", sized, "战胜了")));
  EXPECT_THAT(PlainText(log), HasSubstr(Cat(sized, "战胜了", closing)));
  const std::vector<TextRun> logRuns = ParseRichText(log);
  // The line about a faction leaving must still be one green run, which it would not be if a
  // closing tag inside a name had ended the colour early.
  const auto green = std::ranges::find(logRuns, "green", &TextRun::color);
  ASSERT_NE(green, logRuns.end());
  EXPECT_THAT(green->text, HasSubstr("已经无力再战，退出了赛场"));
  EXPECT_THAT(PlainText(ResultText(document)), HasSubstr(Cat("MVP：", sized)));
  EXPECT_THAT(PlainText(ListText(document, true, "")), HasSubstr(Cat(" ", closing, ":")));
  EXPECT_THAT(PlainText(EntrantsText(WithMembers({1}, {1}, {1}))), HasSubstr("炸天帮帮主m1带领"));

  // The player's own name is marked where it is text, never inside a tag.
  const std::string own = BattleLogText(document, "red");
  EXPECT_THAT(own, HasSubstr("<color=green>"));
  // The nick "</color>red" ends in the viewer's name "red", so the mark lands in the middle of
  // that nick, between its typed tag and the word.
  EXPECT_THAT(PlainText(own), HasSubstr("</color>我的回合red"));

  // A log that another game wrote by hand: its sizes and bold show as they stand.
  document.pk = "<size=90>巨</size><b>粗</b><color=red>红</color>";
  const std::vector<TextRun> runs = ParseRichText(BattleLogText(document, ""));
  // The colour tag is obeyed and vanishes from the plain text, while size and bold remain in it as
  // letters; accordingly no run carries a size or bold.
  EXPECT_EQ(PlainText(BattleLogText(document, "")), "<size=90>巨</size><b>粗</b>红");
  EXPECT_TRUE(std::ranges::none_of(runs, [](const TextRun& run) { return run.size || run.bold; }));
}

TEST(FreeForAllBattle, AnEmptyFactionIsOutAtOnceAndTheLastOneLeftWins) {
  ZhaTianBang document = WithMembers({1, 1}, {3}, {});
  ComputeBattle(document);
  // The empty 唐门 leaves before the first round and takes third place. Then m3 with 3 is stronger
  // than both members of 炸天帮.
  EXPECT_THAT(document.pk,
              testing::StartsWith("<color=green>唐门已经无力再战，退出了赛场</color>\n第1回合：m3战胜了m1"));
  EXPECT_EQ(document.FirstStr.back(), "云岚宗");
  EXPECT_EQ(document.ThirdStr.back(), "唐门");

  document = WithMembers({}, {}, {7});
  ComputeBattle(document);
  // With one faction manned there is no fight at all, yet the places are still given out: 炸天帮
  // leaves first and 云岚宗 second.
  EXPECT_EQ(document.FirstStr.back(), "唐门");
  EXPECT_EQ(document.SecondStr.back(), "云岚宗");
  EXPECT_EQ(document.round, 1);

  document = WithMembers({}, {}, {});
  ComputeBattle(document);
  EXPECT_EQ(document.num, -1) << "no battle without members";
  EXPECT_TRUE(document.FirstStr.empty());
}

class FreeForAllRules : public GameTest {};

TEST_F(FreeForAllRules, NewMembersJoinTheWeakestFactionAndHugePowerIsSqueezed) {
  // The sums are 5, 3 and 3, so faction 2 wins the tie with faction 3. Once 唐门 holds a single
  // member of power 0, it is the weakest.
  ZhaTianBang document = WithMembers({5}, {3}, {3});
  EXPECT_EQ(AssignFaction(document), 2) << "equal sums go to the first";
  document.tang.numberlist.clear();
  document.tang.numberlist.push_back(Member("x", 0, 3));
  EXPECT_EQ(AssignFaction(document), 3);
  // Huge power is divided by 1000 and raised by 5e20: 1e24 becomes 1e21 + 5e20 = 1.5e21. A power
  // of exactly 5e20 is kept as it is.
  EXPECT_FLOAT_EQ(StoredPower(1e24f, false), 1.5e21f);
  EXPECT_EQ(StoredPower(5e20f, false), 5e20f);
  EXPECT_FLOAT_EQ(StoredPower(1e24f, true), 1e22f / 1000 + 5e20f) << "a test build keeps a hundredth first";
  EXPECT_FLOAT_EQ(StoredPower(3e5f, true), 3e3f);
}

TEST_F(FreeForAllRules, TheClaimPaysByRankAndLevelAndSettlesTheStake) {
  ZhaTianBang document = WithMembers({3}, {2}, {1});
  ComputeBattle(document);
  player().level = 255;
  const struct { int rank, score, food, dragons; } claims[] = {{1, 20, 360, 30}, {2, 1, 300, 1}, {3, 4, 240, 4}};
  for (const auto& claim : claims) {
    // The bag keeps the rewards of earlier claims, so the counts are taken anew and differences
    // are compared.
    const int64_t food = game.Count("牛排"), dragons = game.Count("龙纹黑金");
    SettleClaim(document, player(), claim.rank, claim.score);
    EXPECT_EQ(game.Count("牛排") - food, claim.food);
    EXPECT_EQ(game.Count("龙纹黑金") - dragons, claim.dragons);
  }
  player().level = 749;
  player().xo.sanguoYa = 17000;
  // The stake names its faction together with the colour tag, the way the slot shows it, and must
  // still match the plain 炸天帮 of the result.
  player().xo.sgYA = "<color=#FF0000>炸天帮</color>";
  player().lingshi = 0;
  const std::string summary = SettleClaim(document, player(), 1, 2);
  EXPECT_THAT(summary, HasSubstr("获得双倍竞猜奖励：34000灵石\n会员和爵位额外加成获得：0灵石"));
  // Twice 17000 is 34000. The settled stake is set to 0, so it cannot be paid again.
  EXPECT_EQ(player().lingshi, 34000);
  EXPECT_EQ(player().xo.sanguoYa, 0);
  EXPECT_FALSE(player().xo.sanguo);
  // A stake that no button offers is still paid twice.
  player().xo.sanguoYa = 1500;
  player().xo.sgYA = "<color=#FF0000>炸天帮</color>";
  SettleClaim(document, player(), 1, 2);
  // Twice 1500 is 3000, on top of the 34000 already held.
  EXPECT_EQ(player().lingshi, 37000);
}

// Wednesday, Saturday and Sunday of one week, for three players who take turns on one server.
TEST(FreeForAll, TheWeekRunsFromSignUpToOneSharedBattleToClaimsAndWorship) {
  TeamServer server;
  const std::vector<std::pair<std::string, float>> players = {
      {"青鸾", 3e12f}, {"白泽", 2e12f}, {"玄武", 1e12f}, {"朱雀", 5e11f}};
  for (const auto& [name, power] : players) {
    server.Turn(name, [power](HeadlessGame& game) {
      CurrentPlayer().ce2 = power;
      OpenCityDoor(game, "Disordered");
      Press(game, Cat(kPanel, "BG (1)/SignUp"));
      Press(game, "@tip/Return");
      EXPECT_THAT(game.Tip(), HasSubstr("报名成功\n你已成为 "));
      EXPECT_TRUE(CurrentPlayer().xo.sanguo);
      EXPECT_EQ(game.TextAt(Cat(kPanel, "BG (1)/SignUp/Text")), "已报名");
    });
  }
  ZhaTianBang stored = Stored(server);
  // Where the four entrants went is left open, so the lists are added up.
  EXPECT_EQ(stored.zha.numberlist.size() + stored.yun.numberlist.size() + stored.tang.numberlist.size(), 4u);
  EXPECT_FALSE(stored.alreadyReset);

  // 青鸾 stakes on the slot that still shows 炸天帮, and cannot stake twice.
  server.Turn("青鸾", [](HeadlessGame& game) {
    CurrentPlayer().lingshi = 20000;
    OpenCityDoor(game, "Disordered");
    Press(game, Cat(kPanel, "BG (1)/SignUp"));
    Press(game, "@tip/Return");
    EXPECT_THAT(game.Tip(), HasSubstr("无需重复报名\n你当前所在帮派为："));
    game.Dismiss();
    Press(game, Cat(kPanel, "BG (1)/First"));
    // Recording starts once the stake panel is open, so the steps hold the stake and nothing from
    // the second sign-up before it.
    StepRecorder steps(game);
    Press(game, Cat(kPanel, "DonatePanel/Ray (7)"));
    EXPECT_THAT(game.Tip(), HasSubstr("是否押注<color=#FF0000>炸天帮</color>17000 灵石"));
    Press(game, "@tip/Return");
    // The question and the success are each a tip and a roll tip; the stake is saved, with an upload, between them.
    EXPECT_THAT(steps.all(), ElementsAre(Tip(HasSubstr("是否押注")), RollTip(HasSubstr("是否押注")), Save(true),
                                         Tip(HasSubstr("押注成功")), RollTip(HasSubstr("押注成功")), Upload()));
    // Slot 7 costs 17000 of the 20000, and after one stake the other slots can no longer be
    // pressed.
    EXPECT_EQ(CurrentPlayer().lingshi, 3000);
    EXPECT_EQ(CurrentPlayer().xo.sanguoYa, 17000);
    EXPECT_FALSE(game.Find(Cat(kPanel, "DonatePanel/Ray (1)")).button().interactable());
  });

  server.SetClock(DateTime(2026, 3, 7, 10));  // Saturday
  // The first visitor on Saturday sets off the battle. He needs no more than to open the panel and
  // wait for the result to be stored and drawn.
  server.Turn("朱雀", [](HeadlessGame& game) {
    OpenCityDoor(game, "Disordered");
    game.Wait(2);
    EXPECT_THAT(game.TextAt(Cat(kPanel, "NumberCount")), HasSubstr("成为了帮派霸主"));
  });
  stored = Stored(server);
  ASSERT_EQ(stored.FirstStr.size(), 1u);
  EXPECT_TRUE(stored.alreadyReset);
  // The result stays in the document while the lists of entrants are emptied, and alreadyReset
  // tells that this has been done.
  EXPECT_TRUE(stored.zha.numberlist.empty());
  // The winner depends on the factions drawn at sign-up, so later checks use this name instead of
  // a fixed one.
  const std::string winner = stored.FirstStr[0];
  server.Turn("白泽", [&stored](HeadlessGame& game) {
    OpenCityDoor(game, "Disordered");
    Press(game, Cat(kPanel, "PK"));
    const std::string log = game.TextAt(Cat(kPanel, "PKPAnel/Scroll View/Viewport/Content/Text"));
    EXPECT_EQ(log, BattleLogText(stored, "白泽"));
    // A player may be left out of the fights, so his mark is expected exactly when the stored log
    // names him.
    EXPECT_EQ(Contains(stored.pk, "白泽"), Contains(log, "<color=orange>我的回合</color>白泽"));
    Press(game, Cat(kPanel, "PKPAnel/Return"));
    Press(game, Cat(kPanel, "BG (1)/GetReward"));
    EXPECT_EQ(game.Tip(), kSaturdayTip);
  });
  EXPECT_EQ(Stored(server).pk, stored.pk) << "computed once";

  server.SetClock(DateTime(2026, 3, 8, 10));  // Sunday
  server.Turn("青鸾", [&winner](HeadlessGame& game) {
    OpenCityDoor(game, "Disordered");
    EXPECT_EQ(game.TextAt(Cat(kPanel, "BG (1)/First/Image/Text")), winner);
    // Taken after the panel opens and before the claim, so the comparison further down measures
    // the claim alone.
    const int64_t dragons = game.Count("龙纹黑金");
    StepRecorder steps(game);
    Press(game, Cat(kPanel, "BG (1)/GetReward"));
    // The claim logs in, saves with an upload, then shows its summary as a tip and a roll tip.
    EXPECT_THAT(steps.all(), ElementsAre(Request("login"), Save(true), Tip(HasSubstr("奖励如下")),
                                         RollTip(HasSubstr("奖励如下")), Upload()));
    EXPECT_THAT(game.Tip(), HasSubstr("本次帮派大乱斗，你所在的帮派排名第"));
    EXPECT_THAT(game.Tip(), HasSubstr(winner == "炸天帮" ? "恭喜你猜中了" : "很遗憾你没有猜中"));
    EXPECT_GT(game.Count("龙纹黑金"), dragons);
    // The panel stays as it was drawn until it opens again.
    EXPECT_FALSE(game.Find(Cat(kPanel, "DonatePanel/Ray (1)")).button().interactable());
    EXPECT_EQ(game.TextAt(Cat(kPanel, "BG (1)/SignUp/Text")), "已报名");
    game.Dismiss();
    Press(game, Cat(kPanel, "BG (1)/GetReward"));
    EXPECT_EQ(game.Tip(), "已经领取过奖励");
    game.Dismiss();
    const int64_t before = game.Count("龙纹黑金");
    // Drops the steps of both claims, so that the list below holds the worship by itself.
    steps.Clear();
    Press(game, Cat(kPanel, "BG (1)/WorshipKing"));
    // The worship speaks first, then saves with an upload.
    const std::string worshipped = Cat("膜拜 ", winner, " 成功获得龙纹黑金*20 魔币+500");
    EXPECT_THAT(steps.all(), ElementsAre(Request("login"), Tip(worshipped), RollTip(worshipped), Save(true), Upload()));
    // The recorded step is compared with plain words, the tip on the screen with the coloured name
    // of the item.
    EXPECT_EQ(game.Tip(), Cat("膜拜 ", winner, " 成功获得", ColoredName("龙纹黑金"), "*20 魔币+500"));
    EXPECT_EQ(game.Count("龙纹黑金"), before + 20);
    game.Dismiss();
    Press(game, Cat(kPanel, "BG (1)/WorshipKing"));
    EXPECT_THAT(game.Tip(), HasSubstr("每周只能膜拜一次"));
  });
  // A participant who has not claimed may not stake on the winner he already knows.
  server.Turn("玄武", [](HeadlessGame& game) {
    // He has enough for the stake, so the refusal comes from the unclaimed reward, and his balance
    // must stay untouched.
    CurrentPlayer().lingshi = 20000;
    OpenCityDoor(game, "Disordered");
    Press(game, Cat(kPanel, "BG (1)/First"));
    Press(game, Cat(kPanel, "DonatePanel/Ray (1)"));
    Press(game, "@tip/Return");
    EXPECT_EQ(game.Tip(), "请先领取上次比赛的奖励，再进行押注");
    EXPECT_EQ(CurrentPlayer().lingshi, 20000);
  });
}

}  // namespace
}  // namespace biluo
