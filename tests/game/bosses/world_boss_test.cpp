/*
 * Checks the rules of the dusk boss directly on a WorldBoss document, without a server or the
 * panel. The document carries all the shared state: the weekly schedule opens and closes its
 * cycle, a fighter is entered into its list, the fight books damage and rounds on that entry, and
 * the ranking and the claim read the result. EnterFight has to come before FightDusk, which takes
 * the index it returned. Scripted dice fix the draws wherever the course of a fight matters.
 */
#include "game/bosses/world_boss.h"

#include "engine/random.h"
#include "engine/strings.h"
#include "game/bosses/dusk_fight.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "support/game_test.h"

namespace biluo {
namespace {

// Tuesday is a fight day and Wednesday a claim day; on Monday the boss is neither open nor paying.
const DateTime kTuesday(2027, 1, 5, 10, 0), kWednesday(2027, 1, 6, 10, 0), kMonday(2027, 1, 4, 10, 0);

// Starts at generation 10, so a cycle opened by the schedule shows as 11. The sw flag is cleared
// because a set one means maintenance and stops attacks.
WorldBoss Seeded() {
  WorldBoss boss;
  boss.copyLV = 10;
  boss.sw = false;
  return boss;
}

// The id is repeated in the nickname so that ranking texts can be searched for it. The rounds go
// into both the cycle's count and the total.
GangGroup Fighter(const std::string& id, const std::string& area, float hit, int rounds) {
  GangGroup fighter;
  fighter.id = id;
  fighter.nickname = Cat("侠客", id);
  fighter.server = area;
  fighter.cycleHit = hit;
  fighter.cycleCount = rounds;
  fighter.allCount = rounds;
  return fighter;
}

TEST(DuskSchedule, OpensOnTheFightDaysAndClosesOnTheClaimDays) {
  WorldBoss boss = Seeded();
  boss.reset = 1;
  boss.output = false;
  boss.gangNumberList = {Fighter("1", "1", 5e9f, 30)};
  // The result tells whether a cycle was closed, so it is false here although the call opened one
  // and cleared the fighters' figures.
  EXPECT_FALSE(ApplyWeeklySchedule(boss, Weekday::Tuesday));
  EXPECT_EQ(boss.copyLV, 11);
  EXPECT_TRUE(boss.output);
  EXPECT_EQ(boss.gangNumberList[0].cycleHit, 0);
  EXPECT_EQ(boss.gangNumberList[0].cycleCount, 0);
  ApplyWeeklySchedule(boss, Weekday::Tuesday);
  EXPECT_EQ(boss.copyLV, 11) << "opened once";

  EXPECT_TRUE(ApplyWeeklySchedule(boss, Weekday::Wednesday));
  // The key ends in the generation. The number before it sets closings apart: 0 for this one and 1
  // for the next, both in generation 11.
  EXPECT_EQ(boss.numberOfWIN, std::vector<std::string>{"0_11"});
  EXPECT_FALSE(ApplyWeeklySchedule(boss, Weekday::Sunday)) << "closed already";

  boss.reset = 2;  // killed: the claim day closes it once more
  EXPECT_TRUE(ApplyWeeklySchedule(boss, Weekday::Sunday));
  EXPECT_EQ(boss.numberOfWIN.back(), "1_11");
  // Saturday would normally open a new cycle, but reset at 2 prevents it and output is left as it
  // was. Monday then clears output.
  boss.reset = 2;
  boss.output = true;
  EXPECT_FALSE(ApplyWeeklySchedule(boss, Weekday::Saturday)) << "a killed boss stays down";
  EXPECT_TRUE(boss.output);
  ApplyWeeklySchedule(boss, Weekday::Monday);
  EXPECT_FALSE(boss.output);
}

class DuskRules : public GameTest {
 protected:
  // Level and power lie above the attack gate, and the id is the one by which the boss's list
  // recognises this player.
  void SetUp() override {
    GameTest::SetUp();
    player().id = "100001";
    player().level = 200;
    player().attack = 1e6f;
    player().maxHp = 1e9f;
    player().ce = 2e6f;
  }
};

TEST_F(DuskRules, AnAttackNeedsLevelPowerAndThreeDaysOfSignIns) {
  // The first row sits exactly on all three limits and passes; each other row lowers one value by
  // one unit.
  const struct {
    float level, power;
    int days;
    bool attacks;
  } cases[] = {{150, 1.5e6f, 3, true}, {149, 1.5e6f, 3, false}, {150, 1'499'999, 3, false}, {150, 1.5e6f, 2, false}};
  for (const auto& gate : cases) {
    player().level = gate.level;
    player().ce = gate.power;
    player().log.signlist.clear();
    // The day is appended to a fixed zero, so the dates are well formed only up to nine days.
    for (int day = 1; day <= gate.days; ++day) player().log.signlist.push_back(Cat("2026-12-0", day));
    EXPECT_EQ(StrongEnoughForDusk(player()), gate.attacks) << gate.level << " " << gate.power << " " << gate.days;
  }
}

TEST_F(DuskRules, TheFirstAttackOnAWholeBossStartsANewListUnlessSomeoneFoughtIt) {
  WorldBoss boss = Seeded();
  // Fighter 7 is listed but has dealt no damage, so the first attack on the whole boss drops the
  // entry and the player gets index 0.
  boss.gangNumberList = {Fighter("7", "1", 0, 0)};
  EXPECT_EQ(EnterFight(boss, player(), 1), 0);
  ASSERT_EQ(boss.gangNumberList.size(), 1U);
  EXPECT_EQ(boss.gangNumberList[0].id, "100001");

  // A small total leaves the share at exactly 1 in single precision: the earlier fighters stay.
  boss.gangNumberList = {Fighter("7", "1", 1e9f, 30)};
  // The result is the player's index in the list. Entering again finds the same entry and returns
  // 1 once more.
  EXPECT_EQ(EnterFight(boss, player(), 1), 1);
  EXPECT_EQ(EnterFight(boss, player(), 1), 1) << "one entry a fighter";
  EXPECT_EQ(boss.gangNumberList.size(), 2U);
  EXPECT_EQ(boss.gangNumberList[1].server, "1");
}

TEST_F(DuskRules, TheCooldownCountsFromTheLastAttackAndTheCycleHasARoundLimit) {
  WorldBoss boss = Seeded();
  GangGroup fighter = Fighter("100001", "1", 0, 0);
  // 04:01 plus six hours is 10:01, one minute after the tested time. An attack at 04:00 is free at
  // exactly 10:00, so the limit is inclusive.
  fighter.aAttack = "2027-01-05 04:01";
  EXPECT_EQ(AttackLimit(boss, fighter, kTuesday)->text,
            "每天只能出手2次，每次出手后需要等待6小时，下一次出手时间为：2027/1/5 10:01:00");
  fighter.aAttack = "2027-01-05 04:00";
  EXPECT_FALSE(AttackLimit(boss, fighter, kTuesday));
  fighter.cycleCount = 60;
  EXPECT_EQ(AttackLimit(boss, fighter, kTuesday)->text, "每天只能出手2次，请明日再来");
  // 59 rounds still allow an attack: the count is compared before the fight, not with the rounds
  // the fight will add.
  fighter.cycleCount = 59;
  EXPECT_FALSE(AttackLimit(boss, fighter, kTuesday));

  // The refusals differ only in their exclamation marks, which tell a closed boss from a day
  // without fights. The first needs output false, the second appears with output true on a
  // Wednesday.
  boss.output = false;
  EXPECT_EQ(DocumentRefusal(boss, player(), kMonday)->text, "黄昏已经被击退，快去领取奖励吧！");
  boss.output = true;
  EXPECT_EQ(DocumentRefusal(boss, player(), kWednesday)->text, "黄昏已经被击退，快去领取奖励吧！！");
  boss.mIndex = 0;
  // With value_or, a missing refusal fails as an empty text instead of reading an empty optional.
  EXPECT_THAT(DocumentRefusal(boss, player(), kTuesday).value_or(Refusal{}).text, testing::StartsWith("你来晚了"));
}

TEST_F(DuskRules, AFullFightLogsSixtyActionsAndTheSummary) {
  WorldBoss boss = Seeded();
  const int entry = EnterFight(boss, player(), 1);
  // Every draw as low as it may be, then the boss always dodges into a miss: no skill of either side fires twice.
  ScriptedDice dice{50, 90, 40, 90};
  // The last draw, 90, serves for all further ones, so thirty rounds need no longer script.
  dice.RepeatLast();
  const DuskResult result = FightDusk(player(), boss, entry, kTuesday);
  EXPECT_EQ(result.end, BossFightEnd::Lost);
  const auto& lines = result.log.lines();
  // One opening line, thirty rounds of one action by each side, then the boss's remark and the
  // damage summary.
  ASSERT_EQ(lines.size(), 1U + 60 + 2);
  EXPECT_EQ(std::ranges::count_if(lines, [](const FightLog::Line& line) { return line.attack; }), 60);
  EXPECT_EQ(lines[1].target, Side::Enemy);
  EXPECT_EQ(lines[2].target, Side::Player);
  EXPECT_THAT(lines[lines.size() - 2].text, testing::EndsWith("</color>说:跟你打太无聊啦"));
  EXPECT_THAT(lines.back().text, HasSubstr("本次累计输出: "));
  EXPECT_EQ(boss.gangNumberList[entry].cycleCount, 30);
  EXPECT_EQ(boss.gangNumberList[entry].aAttack, "2027-01-05 10:00");
  EXPECT_EQ(player().log.battleHH, 3);
  // Floats just below 1 lie about 6e-8 apart, so a much smaller loss rounds back to 1. A share of
  // 1 therefore does not prove that nobody has fought.
  EXPECT_EQ(boss.mIndex, 1) << "so small a share is lost in single precision";
}

TEST_F(DuskRules, AFighterNearTheCycleCapIsCutShort) {
  WorldBoss boss = Seeded();
  const int entry = EnterFight(boss, player(), 1);
  // 59 plus the twelve rounds fought gives 71. Code that reads cycleCount must not take 60 as its
  // highest value.
  boss.gangNumberList[entry].cycleCount = 59;
  ScriptedDice dice{90};  // plain hits, and the boss always dodges
  dice.RepeatLast();
  const DuskResult result = FightDusk(player(), boss, entry, kTuesday);
  EXPECT_EQ(result.end, BossFightEnd::Capped);
  EXPECT_EQ(boss.gangNumberList[entry].cycleCount, 71) << "twelve rounds";
  const auto& lines = result.log.lines();
  EXPECT_EQ(lines[lines.size() - 2].text, "攻打次数已经上限，请明日再来");
}

TEST_F(DuskRules, AKillClosesTheCycleAndRecordsTheDay) {
  WorldBoss boss = Seeded();
  // So little health is left that the first plain hit kills.
  boss.mIndex = 1e-12f;
  player().attack = 1e10f;
  const int entry = EnterFight(boss, player(), 1);
  const ScriptedDice dice{50, 100, 50};  // a plain hit
  const DuskResult result = FightDusk(player(), boss, entry, kTuesday);
  EXPECT_EQ(result.end, BossFightEnd::Won);
  EXPECT_EQ(boss.reset, 2);
  EXPECT_EQ(boss.timer, std::vector<std::string>{"2027/1/5"});
  EXPECT_EQ(boss.lw, "100001-1m5-");
  EXPECT_EQ(boss.numberOfWIN, std::vector<std::string>{"0_10"});
  // The share returns to 1 after a kill, so a dead boss is recognised by reset and output, not by
  // mIndex.
  EXPECT_EQ(boss.mIndex, 1);
  EXPECT_FALSE(boss.output);
  EXPECT_EQ(player().lastOv, 1);
  EXPECT_THAT(result.log.lines().back().text, testing::StartsWith("你赢了这场战斗"));
}

TEST_F(DuskRules, PityTurnsTheNextHitIntoItsStrike) {
  // Each counter is set to the value at which its strike is due. In the last row two are due at
  // once, and k3 wins over kill.
  const struct {
    int kill, k2, k3;
    const char* strike;
  } cases[] = {{54, 0, 0, "天罚"}, {0, 120, 0, "仙法·基本剑术"}, {0, 0, 800, "独孤九剑"}, {54, 0, 800, "独孤九剑"}};
  for (const auto& pity : cases) {
    WorldBoss boss = Seeded();
    const int entry = EnterFight(boss, player(), 1);
    boss.gangNumberList[entry].kill = pity.kill;
    boss.gangNumberList[entry].k2 = pity.k2;
    boss.gangNumberList[entry].k3 = pity.k3;
    const ScriptedDice dice{50, 100, 50, 50, 0.3};
    const DuskResult result = FightDusk(player(), boss, entry, kTuesday);
    EXPECT_THAT(result.log.lines()[1].text, HasSubstr(pity.strike)) << pity.strike;
  }
  // Punishment below level 255 is held at 1.6e11 before the weakness triples it.
  WorldBoss boss = Seeded();
  const int entry = EnterFight(boss, player(), 1);
  boss.gangNumberList[entry].kill = 54;
  const ScriptedDice dice{50, 100, 50, 100};
  FightDusk(player(), boss, entry, kTuesday);
  // Only a lower bound can be checked, 4.8e11, because cycleHit also sums the later hits of the
  // fight.
  EXPECT_GE(boss.gangNumberList[entry].cycleHit, 1.6e11f * 3);
}

TEST_F(DuskRules, TheRankingGoesByDamageARoundWithinTheAreaGroup) {
  WorldBoss boss = Seeded();
  boss.mIndex = 0.5f;
  // Damage per round is 10, 30, 10, 9e9 and 30 for fighters 1 to 5. Area 24 lies outside the group
  // of area 8, so fighter 4 drops out and the order is 2, 5, 1, 3: fighter 3 is fourth. Fighter 6
  // has no rounds yet but still counts among the five members and is shown as arrived.
  boss.gangNumberList = {Fighter("1", "3", 100, 10),  Fighter("2", "5", 300, 10), Fighter("3", "5", 200, 20),
                         Fighter("4", "24", 9e9f, 1), Fighter("5", "6", 300, 10), Fighter("6", "7", 0, 0)};
  const DuskRanking ranking = RankDusk(boss, boss.gangNumberList[2], 100, 8);
  EXPECT_EQ(ranking.rank, 4);
  EXPECT_THAT(ranking.text, testing::StartsWith("本次共有 5 名成员参与攻打黄昏"));
  EXPECT_THAT(ranking.text, HasSubstr("BOSS剩余血量：50.0000%"));
  EXPECT_THAT(ranking.text, Not(HasSubstr("24区")));
  EXPECT_LT(ranking.text.find("侠客2"), ranking.text.find("侠客5")) << "equal averages keep the document's order";
  EXPECT_THAT(ranking.text, HasSubstr("已经到达战场"));
  EXPECT_EQ(RankDusk(boss, boss.gangNumberList[2], 2, 8).rank, 4) << "ranked beyond the lines shown";

  // An area outside every group is ranked alone.
  boss.gangNumberList.push_back(Fighter("9", "77", 5, 1));
  EXPECT_EQ(RankDusk(boss, boss.gangNumberList.back(), 100, 77).rank, 1);
  EXPECT_EQ(RankDusk(WorldBoss{}, GangGroup{}, 100, 1).text, "<color=red>NULL");
}

TEST(DuskTiers, FollowTheRank) {
  // Rank 0 stands for no place and has factor 0. The pairs 10 and 11, and 500 and 501, lie on
  // either side of a tier's edge.
  const struct {
    int rank, gift, factor;
  } cases[] = {{0, 1, 0}, {1, 9, 40}, {10, 9, 40}, {11, 8, 35}, {500, 2, 5}, {501, 1, 2}};
  for (const auto& tier : cases) {
    EXPECT_EQ(DuskTierOf(tier.rank).gift, tier.gift) << tier.rank;
    EXPECT_EQ(DuskTierOf(tier.rank).rankFactor, tier.factor) << tier.rank;
  }
  EXPECT_EQ(DuskLevelFactor(240), 4347);
  EXPECT_EQ(DuskLevelFactor(150), 161);
}

TEST_F(DuskRules, AClaimPaysOncePerClosedCycle) {
  WorldBoss boss = Seeded();
  boss.gangNumberList = {Fighter("100001", "1", 5e9f, 30)};
  boss.numberOfWIN = {"0_10"};
  player().level = 240;
  player().activity.overloadreward = true;
  player().log.bossCopy3 = "1";
  const double gold = player().gold;
  const auto claim = ClaimDuskReward(player(), boss, kWednesday, 1);
  // The streamed text is evaluated only if the assertion fails, so std::get does not throw on a
  // successful claim.
  ASSERT_TRUE(std::holds_alternative<DuskClaim>(claim)) << std::get<Refusal>(claim).text;
  EXPECT_EQ(Bag().Count("9级黄昏礼包"), 1);
  EXPECT_EQ(Bag().Count("3级黄昏礼包"), 1);
  EXPECT_EQ(Bag().Count("vip积分卡"), 520);
  // Rank 1 gives the factor 40 and level 240 gives 4347, about 1.02e13 gold in all; the tolerance
  // is roughly a tenth of that.
  EXPECT_NEAR(player().gold - gold, 40.0 * 4347 * 4.9e7 * 1.2, 1e12);
  // The key of the paid closing is kept on the player, which is what makes a second claim for it
  // find nothing.
  EXPECT_EQ(player().overloadWin, std::vector<std::string>{"0_10"});
  EXPECT_EQ(player().log.bossCopy3, "2");
  EXPECT_THAT(std::get<DuskClaim>(claim).message, HasSubstr("你获得了第1名"));

  EXPECT_EQ(std::get<Refusal>(ClaimDuskReward(player(), boss, kWednesday, 1)).text, "没有可领取的奖励");
  // A new closing alone does not pay: a later check refuses with its own ending. The digit at the
  // end of a refusal tells which check gave it.
  boss.numberOfWIN.push_back("1_10");
  EXPECT_EQ(std::get<Refusal>(ClaimDuskReward(player(), boss, kWednesday, 1)).text, "没有可领取的奖励2");
  player().log.ol = "";
  EXPECT_EQ(std::get<Refusal>(ClaimDuskReward(player(), boss, kWednesday, 1)).text, "你没有参与此活动3");
  // ol is still empty here, yet the answer changes from 3 to 1, so the list is searched before ol
  // is looked at.
  boss.gangNumberList.clear();
  EXPECT_EQ(std::get<Refusal>(ClaimDuskReward(player(), boss, kWednesday, 1)).text, "你没有参与此活动1");
}

}  // namespace
}  // namespace biluo
