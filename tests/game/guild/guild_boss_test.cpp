// The guild boss's rules on a document in memory: its hit points, the opening, one fight and the claim.
#include <gmock/gmock.h>

#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/guild/guild_boss.h"
#include "game/guild/guild_document.h"
#include "support/game_test.h"

namespace biluo {
namespace {

// The fight draws its numbers, and experience reads the tables, from a running game.
using GuildBossFight = GameTest;

const DateTime kOpened = DateTime::Parse("2026-03-02 10:00").value();

// Builds a member with this cycle's damage and rounds. The nickname is derived from the id so that
// the two can be told apart in texts.
GangGroup Member(std::string id, float cycleHit = 0, int cycleCount = 0) {
  return {.nickname = "名" + id, .id = id, .cycleCount = cycleCount, .cycleHit = cycleHit};
}

// A share of 0 in mIndex means the boss is dead, which is the state an opening requires. Both
// members carry old damage and rounds so that a reset can be seen.
Gang DeadBoss() {
  Gang gang{.gangNickname = "青云", .gangId = "G000000001"};
  gang.mIndex = 0;
  gang.gangNumberList = {Member("1", 5, 9), Member("2", 7, 3)};
  return gang;
}

// The id matches the first member of DeadBoss, hence the index 0 passed to the fights. The 2 in
// battleGang is expected to be 1 after a fight.
Player Fighter(float attack) {
  Player player;
  player.id = "1";
  player.attack = attack;
  player.maxHp = 1e9f;
  player.log.battleGang = 2;
  return player;
}

TEST(GuildBoss, HitPointsFollowTheLevelBands) {
  const std::vector<std::pair<int, float>> cases = {{1, 1.5e10f},     {100, 2.1e14f},    {200, 2.04e15f},
                                                    {201, 4.145e15f}, {500, 2.403e17f},  {700, 2.63e18f},
                                                    {908, 3.95e19f},  {1000, 6.075e19f}, {1206, 4.85e20f}};
  // Compares the ratio, since the values span ten powers of ten. The tolerance of 0.2 percent
  // covers the rounding of the listed figures.
  for (const auto& [level, hp] : cases) EXPECT_NEAR(GuildBossMaxHp(level) / hp, 1, 2e-3) << level;
  EXPECT_EQ(GuildBossOf(1000, 0.5f, false).nickName, "修仙帮长老-棠棠");
  EXPECT_FLOAT_EQ(GuildBossOf(1000, 0.5f, false).hp, GuildBossMaxHp(1000) / 2);
}

TEST(GuildBoss, AMasterOpensADeadBossFromItsDeadlineDayAndEveryMemberStartsAfresh) {
  for (const auto& [typed, accepted] : std::vector<std::pair<std::string, bool>>{
           {"0", false}, {"1", true}, {"5999", true}, {"6000", false}, {"x", false}}) {
    // A number from 1 to 5999 comes back as an int; both neighbours of that range and plain text
    // come back as the other alternative.
    EXPECT_EQ(std::holds_alternative<int>(ChosenBossLevel(typed)), accepted) << typed;
  }
  Gang gang = DeadBoss();
  // The opening returns a refusal or nothing, so false means that it succeeded.
  ASSERT_FALSE(OpenGuildBoss(gang, 300, "1", kOpened));
  // Five calendar days after 2 March, at midnight: the hour of the opening is dropped, so a late
  // opening does not push the next one back.
  EXPECT_EQ(gang.next, "2026-03-07 00:00");
  EXPECT_EQ(gang.openBoss, std::vector<std::string>{"1_300"});
  EXPECT_EQ(gang.gangNumberList[1].cycleCount, 0);
  EXPECT_EQ(gang.gangNumberList[1].cycleHit, 0);
  EXPECT_FALSE(AttackedToday(gang.gangNumberList[0], kOpened));
  EXPECT_THAT(BossIntroduction(gang, "", false), HasSubstr("100.0000%</size></color>"));

  // The deadline day has come, but the boss still has its full share. A living boss blocks the
  // opening whatever the date.
  EXPECT_EQ(OpenGuildBoss(gang, 300, "1", DateTime(2026, 3, 7))->text, "帮派boss还没有击退");
  gang.mIndex = 0;
  // One minute before the deadline is refused and midnight itself is accepted, which pins down the
  // boundary.
  const DateTime lastMinute = DateTime::Parse("2026-03-06 23:59").value();
  EXPECT_EQ(OpenGuildBoss(gang, 300, "1", lastMinute)->text, "帮派boss每五天可开启一次，下次开启时间为\n2026-03-07");
  EXPECT_FALSE(OpenGuildBoss(gang, 301, "1", DateTime(2026, 3, 7)));
}

TEST(GuildBoss, AMemberAttacksOnceACalendarDayAndTheGuildRestsFiveWholeDays) {
  // The attack came a minute before midnight, so two minutes later the member may fight again. The
  // calendar date counts, not 24 elapsed hours.
  const GangGroup lateAttack{.aAttack = "2026-03-02 23:59"};
  EXPECT_TRUE(AttackedToday(lateAttack, DateTime(2026, 3, 2, 23, 59)));
  EXPECT_FALSE(AttackedToday(lateAttack, DateTime(2026, 3, 3, 0, 1)));
  // A date from long ago, written in another format, must simply count as no attack today.
  EXPECT_FALSE(AttackedToday(GangGroup{.aAttack = "2019/5/21 0:00:00"}, kOpened));
  Gang gang;
  // Measured from 2 March 10:00, a rest begun on 25 February at 10:01 is one minute short of five
  // days and still holds. One begun at midnight that day is ten hours past them.
  for (const auto& [restDate, rests] : std::vector<std::pair<std::string, bool>>{
           {"2026-02-27", true}, {"2026-02-25 10:01", true}, {"2026-02-25", false}, {"2020-10-24", false}}) {
    gang.ncd = restDate;
    EXPECT_EQ(GuildRests(gang, kOpened), rests) << restDate;
  }
}

TEST_F(GuildBossFight, AFightWithoutAKillLastsThirtyRoundsAndBooksTheMembersDamage) {
  Gang gang = DeadBoss();
  OpenGuildBoss(gang, 3000, "1", kOpened);
  // An attack of 1 can't kill a level 3000 boss, so the fight has to end by its round limit.
  Player player = Fighter(1);
  player.maxHp = 1e30f;  // survives every round
  const GuildFightResult fight = FightGuildBoss(player, gang, 0, kOpened, false);
  EXPECT_FALSE(fight.killed);
  const GangGroup& member = gang.gangNumberList[0];
  EXPECT_EQ(member.dayCount, 30);
  EXPECT_EQ(member.cycleCount, 30);
  // Each of the 30 rounds earns 35 contribution, 1050 in all, booked both in the member's entry
  // and on the player.
  EXPECT_EQ(member.allCon, 30 * 35);
  EXPECT_EQ(player.log.gx, 30 * 35);
  EXPECT_EQ(player.log.battleGang, 1);
  EXPECT_THAT(fight.log.lines().back().text, HasSubstr("本次累计输出"));
  EXPECT_THAT(fight.log.lines()[fight.log.lines().size() - 2].text, HasSubstr("说:跟你打太无聊啦"));
  // The share drops only slightly. Had the damage been booked against the wrong maximum, it would
  // show here.
  EXPECT_GT(gang.mIndex, 0.99f);
  EXPECT_TRUE(gang.numberOfWIN.empty());
}

// The members' damage together kills the boss, although this fight's own blows do not fell it.
TEST_F(GuildBossFight, AFightThatUsesUpTheSharedPoolBooksTheKill) {
  Gang gang = DeadBoss();
  OpenGuildBoss(gang, 3000, "1", kOpened);
  // Set directly in the entry, so mIndex still says the boss is full when the fight begins. The
  // kill appears once the share is computed from all members' damage.
  gang.gangNumberList[1].cycleHit = GuildBossMaxHp(3000);
  Player player = Fighter(1);
  player.maxHp = 1e30f;  // survives every round
  const GuildFightResult fight = FightGuildBoss(player, gang, 0, kOpened, false);
  EXPECT_TRUE(fight.killed);
  EXPECT_LE(gang.mIndex, 0);
  // An entry joins its position in the list to the boss's level, so the first kill at level 3000
  // reads 0_3000.
  EXPECT_EQ(gang.numberOfWIN, std::vector<std::string>{"0_3000"});
  EXPECT_FALSE(gang.old.empty());
  EXPECT_THAT(fight.log.lines().back().text, HasSubstr("你赢了这场战斗"));
}

TEST_F(GuildBossFight, AKillPaysTheTreasuryTakesTheSnapshotAndLeavesTheShareAtZero) {
  Gang gang = DeadBoss();
  OpenGuildBoss(gang, 1, "1", kOpened);
  // An attack of 1e12 is far above the 1.5e10 hit points of level 1, so the fight ends in a kill.
  Player player = Fighter(1e12f);
  const GuildFightResult fight = FightGuildBoss(player, gang, 0, kOpened, false);
  ASSERT_TRUE(fight.killed);
  EXPECT_LE(gang.mIndex, 0);
  EXPECT_EQ(gang.numberOfWIN, std::vector<std::string>{"0_1"});
  // The treasury gains five times the boss's hit points, here about 7.5e10.
  EXPECT_FLOAT_EQ(gang.gangGoldCurrent, 5 * GuildBossMaxHp(1));
  EXPECT_EQ(gang.lw, "1-3m2-");
  EXPECT_EQ(gang.loger, std::vector<std::string>{"2026-03-02 10:00-0_1=1"});
  const auto snapshot = Getgangdata(gang.old);
  ASSERT_TRUE(snapshot);
  // The snapshot leaves its own old field empty. Otherwise each kill would nest all the earlier
  // ones and the document would keep growing.
  EXPECT_TRUE(snapshot->old.empty());
  // The snapshot already lists this kill, so it has to be taken after the kill is recorded.
  EXPECT_EQ(snapshot->numberOfWIN, gang.numberOfWIN);
  ASSERT_EQ(fight.log.lines().size(), 2u);  // the rebuilt boss's meeting and the closing line
  EXPECT_THAT(fight.log.lines()[1].text, HasSubstr("你赢了这场战斗"));

  // The next attack finds the boss dead and books nothing again.
  const GuildFightResult again = FightGuildBoss(player, gang, 0, kOpened, false);
  EXPECT_TRUE(again.killed);
  EXPECT_LE(gang.mIndex, 0);
}

// An attack fought on the copy that the game read, made again on a fresh copy in which another member fought meanwhile.
TEST_F(GuildBossFight, AnAttackMadeAgainOnTheFreshCopyKeepsTheOthersDamageAndBooksTheShareFromAll) {
  Gang read = DeadBoss();
  OpenGuildBoss(read, 3000, "1", kOpened);
  // The fight works on its own copy, so read still shows the guild as it was before the attack.
  // The entries before and after it give what this attack added.
  Gang fought = read;
  Player player = Fighter(1e6f);
  player.maxHp = 1e30f;
  const GuildFightResult fight = FightGuildBoss(player, fought, 0, kOpened, false);
  ASSERT_FALSE(fight.killed);
  const GangGroup& before = read.gangNumberList[0];
  const GangGroup& after = fought.gangNumberList[0];

  Gang fresh = read;
  fresh.gangNumberList[1].cycleHit = 4e9f;    // member 2's fight
  fresh.gangNumberList[0].contribution = 77;  // a claim
  // Nothing is returned while the boss is still the one that was read and the member is still
  // listed, so the attack may be applied.
  ASSERT_FALSE(CheckAttackOn(fresh, read, "1"));
  ApplyAttack(fresh, before, after, fight, kOpened);
  EXPECT_EQ(fresh.gangNumberList[1].cycleHit, 4e9f);
  // Equal to the fought entry because the fresh one also started the cycle at zero.
  EXPECT_EQ(fresh.gangNumberList[0].cycleHit, after.cycleHit);
  EXPECT_EQ(fresh.gangNumberList[0].cycleCount, 30);
  // The claim's 77 has to survive: copying the whole fought entry over the fresh one would wipe it
  // out.
  EXPECT_EQ(fresh.gangNumberList[0].contribution, 77);
  const float maxHp = GuildBossMaxHp(3000);
  // The share comes from the damage of both members in the fresh copy. Taking the fought copy's
  // share would lose the other member's 4e9.
  EXPECT_FLOAT_EQ(fresh.mIndex, (maxHp - after.cycleHit - 4e9f) / maxHp);

  // Another member's damage used the pool up meanwhile: the attack is what kills it.
  Gang drained = read;
  drained.gangNumberList[1].cycleHit = maxHp;
  ApplyAttack(drained, before, after, fight, kOpened);
  EXPECT_LE(drained.mIndex, 0);
  EXPECT_EQ(drained.numberOfWIN, std::vector<std::string>{"0_3000"});

  // A boss killed, or opened again, since the read takes no more of this attack.
  Gang killed = read;
  killed.mIndex = 0;
  Gang reopened = read;
  // A changed deadline is enough to show that this is a different boss, even though its share
  // looks untouched.
  reopened.next = "2026-03-12 00:00";
  for (const Gang& late : {killed, reopened}) EXPECT_EQ(CheckAttackOn(late, read, "1")->text, kBossBeatenAlready);
  Gang left = read;
  // Removes member 1, the attacker, as if he had left the guild in the meantime.
  left.gangNumberList.erase(left.gangNumberList.begin());
  EXPECT_EQ(CheckAttackOn(left, read, "1")->text, kNotListedForBoss);
}

TEST_F(GuildBossFight, TheDivinePunishmentKillsABossPastItsDeadlineAtTheLastKilledLevel) {
  for (const bool killedBefore : {false, true}) {
    Gang gang = DeadBoss();
    OpenGuildBoss(gang, 300, "1", kOpened);
    if (killedBefore) gang.numberOfWIN = {"0_120"};
    // An attack of 1 rules out a kill by blows, so the punishment must be what fells the boss.
    Player player = Fighter(1);
    // Exactly the deadline, which already counts as past it.
    const DateTime late = DateTime::Parse(gang.next).value();
    const GuildFightResult fight = FightGuildBoss(player, gang, 0, late, false);
    EXPECT_TRUE(fight.punished);
    EXPECT_TRUE(fight.killed);
    // With an earlier kill at 120 the boss falls back to that level. Without one it keeps the 300
    // it was opened at.
    EXPECT_EQ(gang.copyLV, killedBefore ? 120 : 300);
    EXPECT_EQ(gang.numberOfWIN.back(), Cat(gang.numberOfWIN.size() - 1, "_", gang.copyLV));
    EXPECT_LE(gang.mIndex, 0);
    EXPECT_THAT(fight.log.lines().back().text, HasSubstr("恭喜你触发神罚机制"));
  }
}

TEST_F(GuildBossFight, AClaimPaysByRankInTheSnapshotOnceAndResetsTheShopsQuotas) {
  Gang gang = DeadBoss();
  gang.gangNumberList.clear();
  // Seven members with damage 99 down to 93, so the place equals the id. With 60 rounds each they
  // are above the 50 a claim needs.
  for (int place = 1; place <= 7; ++place) gang.gangNumberList.push_back(Member(Cat(place), 100.0f - place, 60));
  gang.numberOfWIN = {"0_1000"};
  Gang current = gang;
  // Claims rank by this snapshot and not by the live entries.
  current.old = Setgangdata(gang);
  current.gangNumberList[0].cycleHit = 0;  // a new cycle does not change the claimed ranks
  // Places 1 to 5 share the best reward, 580,000; place 6 is the first to get less, 570,000.
  const std::vector<std::pair<std::string, int>> cases = {{"1", 116 * 5000}, {"5", 116 * 5000}, {"6", 114 * 5000}};
  for (const auto& [id, contribution] : cases) {
    Player player = Fighter(1);
    player.id = id;
    player.level = 300;
    player.log.buylog[3] = 9;
    auto claim = ClaimGuildBoss(player, current, false);
    ASSERT_TRUE(std::holds_alternative<GuildClaim>(claim)) << id;
    EXPECT_EQ(std::get<GuildClaim>(claim).contribution, contribution);
    EXPECT_EQ(player.log.gx, contribution);
    // The claim clears the used shop quota, so the 9 set above must be gone.
    EXPECT_EQ(player.log.buylog[3], 0);
    EXPECT_EQ(player.log.gcd3, 2);
    EXPECT_EQ(FindMember(current, id)->allCon, contribution);
    // The same player claims again at once and is refused, so nothing is paid twice.
    EXPECT_THAT(std::get<Refusal>(ClaimGuildBoss(player, current, false)).text, HasSubstr("没有可领取的奖励"));
  }
  current.gangNumberList[2].cycleCount = 49;
  // The snapshot has to be written again, because the 49 rounds would otherwise exist only in the
  // live entry, which the claim does not consult.
  current.old = Setgangdata(current);
  Player few = Fighter(1);
  few.id = "3";
  const Refusal tooFewRounds = std::get<Refusal>(ClaimGuildBoss(few, current, false));
  EXPECT_THAT(tooFewRounds.text, HasSubstr("\n49/50"));
  EXPECT_TRUE(tooFewRounds.rolls && tooFewRounds.rollsFirst) << "logged, then told";
  // No entry in the snapshot has this id, so the refusal differs from the one for too few rounds.
  few.id = "9";
  EXPECT_THAT(std::get<Refusal>(ClaimGuildBoss(few, current, false)).text, HasSubstr("只有参与击杀的"));
}

TEST(GuildBoss, TheRankingCountsFightersAndShowsAMasterTheDamagePerThirtyRounds) {
  const std::vector<GangGroup> ordered =
      ByCycleDamage({Member("a", 0, 0), Member("b", 6e4f, 60), Member("c", 6e4f, 0)});
  // b and c tie on damage and keep the order they came in; a, without any, goes last although it
  // was listed first.
  EXPECT_EQ(ordered[0].id, "b");
  EXPECT_EQ(ordered[1].id, "c");
  const BossRanking plain = RankText("a", ordered, 20, false);
  // The player without damage still gets a place, but the count in the text takes in just the two
  // who dealt some.
  EXPECT_EQ(plain.rank, 3);
  EXPECT_THAT(plain.text, HasSubstr("本次共有 2 名成员"));
  EXPECT_THAT(plain.text, HasSubstr("<color=red>0</color>"));
  // For b, 60,000 damage over 60 rounds makes 30,000 per 30 rounds, shown as 3.0万. The list also
  // holds members with no rounds at all, so the average has to cope with a count of zero.
  EXPECT_THAT(RankText("a", ordered, 20, true).text, HasSubstr("<color=red>3.0万</color>"));
}

// The skill toggle tells the two texts apart by the player's heading.
TEST_F(GuildBossFight, OnlyThePlayersSkillTextNamesThePlayersSkills) {
  EXPECT_THAT(LoadText("PayerSkill"), HasSubstr("玩家技能"));
  EXPECT_THAT(LoadText("BOSSSkill"), Not(HasSubstr("玩家技能")));
}

}  // namespace
}  // namespace biluo
