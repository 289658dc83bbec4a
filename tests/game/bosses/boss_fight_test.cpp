// Seeded fights of the guild boss and the dusk boss, against figures recorded from the fights as they were written
// before the two shared one simulator: any change to a draw, a figure or a line of either fight shows here.
#include <bit>
#include <cstdint>

#include "engine/random.h"
#include "engine/strings.h"
#include "game/bosses/dusk_fight.h"
#include "game/bosses/world_boss.h"
#include "game/core/records/player.h"
#include "game/guild/guild_boss.h"
#include "support/game_test.h"

namespace biluo {
namespace {

// A fixed day, so that the recorded figures do not depend on when the test runs.
const DateTime kFightDay(2027, 1, 5, 10, 0);

// Every line of the log with its target and hit points, and the fighter's figures after it.
class Digest {
 public:
  void Add(std::string_view text) {
    for (const char c : text) Mix(static_cast<uint8_t>(c));
    // The closing zero marks where a text ends; without it, "ab" then "c" would give the same
    // digest as "a" then "bc".
    Mix(0);
  }
  // Takes the exact bits, so a change in the last place of a float shows, where a printed figure
  // could round it away.
  void Add(float number) { Add(std::bit_cast<uint32_t>(number)); }
  void Add(uint32_t number) {
    // Takes the low byte first by shifting, so the digest does not depend on the machine's byte
    // order.
    for (int shift = 0; shift < 32; shift += 8) Mix(static_cast<uint8_t>(number >> shift));
  }
  void Add(const FightLog& log) {
    for (const FightLog::Line& line : log.lines()) {
      Add(line.text);
      // The target takes the lowest bit and the attack the bits above it, so neither can hide a
      // change in the other: an attack of 1 on the player gives 3.
      Add(static_cast<uint32_t>(line.attack) << 1 | static_cast<uint32_t>(line.target == Side::Player));
      Add(line.hp);
    }
  }
  // The order of the figures is part of the digest. Adding, dropping or moving one here changes
  // the recorded values, even when the fights stay the same.
  void Add(const GangGroup& entry) {
    for (const float figure : {entry.dayHit, entry.allHit, entry.cycleHit}) Add(figure);
    for (const int count : {entry.dayCount, entry.allCount, entry.cycleCount, entry.contribution, entry.allCon,
                            entry.kill, entry.k2, entry.k3})
      Add(static_cast<uint32_t>(count));
  }
  void Add(const Player& player) {
    Add(player.hp);
    for (const int count : {player.tfhit, player.yzyyhit, player.dgjjhit, player.xxhit, player.diehit, player.lastOv,
                            player.log.gx, player.mo.GWL1})
      Add(static_cast<uint32_t>(count));
  }
  uint64_t value() const { return hash_; }

 private:
  // The byte is xored in before the multiplication, as in FNV-1a, so the same bytes in another
  // order give another value.
  void Mix(uint8_t byte) { hash_ = (hash_ ^ byte) * 0x100000001b3ULL; }
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// One row serves both bosses. The dusk fight leaves bossLevel and festival unread, and level comes
// last with a default so that only rows with a weaker fighter need to name it.
struct Recorded {
  uint64_t seed;
  float attack, maxHp;
  int bossLevel;  // the guild boss's
  bool festival;  // the guild boss's
  float share;    // of the boss's hit points left
  size_t lines;
  float dayHit;
  uint64_t digest;
  float level = 600;  // the fighter's
};

Player Fighter(const Recorded& fight) {
  Player player;
  player.id = "100001";
  player.level = fight.level;
  player.attack = fight.attack;
  player.maxHp = fight.maxHp;
  // Combat power follows the attack at ten to one, so a row's attack also decides on which side of
  // a power threshold its fighter falls.
  player.ce = fight.attack * 10;
  player.vipscore = 1e6;
  player.log.battleGang = 2;
  player.log.battleHH = 2;
  return player;
}

// The guild fight of `fight` against its recorded figures.
void ExpectGuildFight(const Recorded& fight) {
  Gang gang{.gangNickname = "青云", .gangId = "G000000001"};
  gang.mIndex = 0;
  gang.gangNumberList = {GangGroup{.nickname = "甲", .id = "100001"}, GangGroup{.nickname = "乙", .id = "2"}};
  // A true answer would mean that the boss was not opened. ASSERT leaves only this helper, so the
  // caller's loop still goes on to the next row.
  ASSERT_FALSE(OpenGuildBoss(gang, fight.bossLevel, "100001", kFightDay));
  // Set after the opening, so that the share from the row is the one the fight starts with.
  gang.mIndex = fight.share;
  Player player = Fighter(fight);
  // Seeded right before the fight, so that draws made while setting up cannot shift the sequence
  // the figures were recorded with.
  SeedRandom(fight.seed);
  // The 0 is the fighter's place in gangNumberList, whose entry carries the same id as the player
  // and is digested below.
  const GuildFightResult result = FightGuildBoss(player, gang, 0, kFightDay, fight.festival);
  Digest digest;
  digest.Add(result.log);
  digest.Add(gang.gangNumberList[0]);
  digest.Add(player);
  digest.Add(gang.mIndex);
  digest.Add(gang.oldhp);
  digest.Add(static_cast<uint32_t>(result.killed));
  SCOPED_TRACE(fight.seed);
  // The digest covers the lines and the damage too. They are compared on their own because a
  // digest only tells that something changed, and these two give a first hint of what.
  EXPECT_EQ(result.log.lines().size(), fight.lines);
  EXPECT_EQ(gang.gangNumberList[0].dayHit, fight.dayHit);
  EXPECT_EQ(digest.value(), fight.digest);
}

using SeededBossFight = GameTest;

TEST_F(SeededBossFight, TheGuildBossFightsAsRecorded) {
  // Most rows run to 63 lines. Seeds 5 and 8 are over after 2, with a huge attack on a low boss
  // and with a hundredth of its hit points left, and seed 9 after 29 with a frail fighter, so
  // early ends are recorded as well.
  const Recorded recorded[] = {
      {1, 1e9f, 1e12f, 300, false, 1, 63, 1.50339322e11f, 0x73aa358559d7ed00ULL},
      {2, 1e12f, 1e13f, 1500, false, 1, 63, 9.2286172e13f, 0x6d4b02372b47c058ULL},
      {3, 1e7f, 1e8f, 40, false, 1, 63, 345600000.0f, 0x58e32bbba1816171ULL},
      {4, 1e10f, 1e15f, 900, true, 1, 63, 2.17576964e12f, 0x53a80b1dfdd00f55ULL},
      {5, 1e14f, 1e16f, 5, false, 1, 2, 1.84000006e14f, 0xf1c92c9452dc3361ULL},
      {6, 5e11f, 1e14f, 120, true, 1, 63, 2.14690001e13f, 0xe16f3be491f5160aULL},
      {7, 1e5f, 2e6f, 10, false, 1, 63, 7.65034332e10f, 0xbafe636e8c094938ULL},
      {8, 1e9f, 1e12f, 50, true, 0.01f, 2, 3.93103606e11f, 0x6aecfdf8d9540c67ULL},
      {9, 1e5f, 1.1e6f, 10, false, 1, 29, 2583000.0f, 0x844bf8a6bf93a3bULL},
  };
  for (const Recorded& fight : recorded) ExpectGuildFight(fight);
}

// The iOS edition eases the draws of fighters below 3e13 combat power.
class SeededIosBossFight : public UnstartedGameTest {
 protected:
  void SetUp() override {
    // The edition must be in the settings before the launch, hence the fixture that does not start
    // the game by itself.
    game.options().settings["edition"] = "ios";
    game.Launch();  // the fight reads no more of the game than its edition
  }
};

TEST_F(SeededIosBossFight, TheGuildBossFightsAsRecorded) {
  // The power is ten times the attack: seeds 11 to 13 reach at most 1e13 and get the eased draws,
  // while seed 14 has 1e14 and does not.
  const Recorded recorded[] = {
      {11, 1e9f, 1e12f, 300, false, 1, 63, 1.91549342e11f, 0xb50161ca433460eeULL},
      {12, 1e12f, 1e13f, 1500, false, 1, 63, 1.6760469e14f, 0xb8e27090d1928ef7ULL},
      {13, 1e7f, 1e8f, 40, true, 1, 63, 2.00765276e11f, 0xa30dea57d0379517ULL},
      {14, 1e13f, 1e15f, 900, false, 1, 63, 3.33658185e15f, 0xea322219fb7de8f8ULL},
  };
  for (const Recorded& fight : recorded) ExpectGuildFight(fight);
}

TEST_F(SeededBossFight, TheDuskBossFightsAsRecorded) {
  // The last two rows fight at level 200 instead of 600. Seed 9 otherwise repeats the attack and
  // hit points of seed 1, yet deals less than a tenth of its damage.
  const Recorded recorded[] = {
      {1, 1e9f, 1e12f, 0, false, 1, 63, 9.04357269e12f, 0xb8c8c931df62b309ULL},
      {2, 1e12f, 1e13f, 0, false, 1, 63, 3.09011757e14f, 0xbd99ebf97aab9612ULL},
      {3, 1e7f, 1e8f, 0, false, 1, 63, 507200000.0f, 0xe1f63fb5b723f622ULL},
      {4, 1e10f, 1e15f, 0, false, 1, 63, 3.86122016e12f, 0x67958a10c6363cb7ULL},
      {5, 1e14f, 1e16f, 0, false, 1, 63, 5.57959953e15f, 0x1493f8d829cc514eULL},
      {6, 5e11f, 1e14f, 0, false, 1, 63, 2.1158997e13f, 0x36145e03badf5e95ULL},
      {7, 1e5f, 2e6f, 0, false, 1, 43, 9.1000018e12f, 0xc6fa8cac0a54ade2ULL},
      {8, 1e9f, 1e12f, 0, false, 1e-9f, 17, 9.00819164e12f, 0xde73532fa43cae78ULL},
      {9, 1e9f, 1e12f, 0, false, 1, 63, 6.85067207e11f, 0x72da7ac5d62d3efeULL, 200},
      {10, 1e8f, 1e11f, 0, false, 1, 63, 4.37099981e9f, 0xe7d61e38fe25e286ULL, 200},
  };
  for (const Recorded& fight : recorded) {
    WorldBoss boss;
    boss.copyLV = 10;
    boss.sw = false;
    boss.mIndex = fight.share;
    Player player = Fighter(fight);
    // Entering gives the fighter's place in the boss's list, which the fight and the checks below
    // need. It comes before the seeding, so that it cannot use up one of the recorded draws.
    const int entry = EnterFight(boss, player, 1);
    SeedRandom(fight.seed);
    const DuskResult result = FightDusk(player, boss, entry, kFightDay);
    Digest digest;
    digest.Add(result.log);
    digest.Add(boss.gangNumberList[entry]);
    digest.Add(player);
    digest.Add(boss.mIndex);
    digest.Add(static_cast<uint32_t>(result.end));
    SCOPED_TRACE(fight.seed);
    EXPECT_EQ(result.log.lines().size(), fight.lines);
    EXPECT_EQ(boss.gangNumberList[entry].dayHit, fight.dayHit);
    EXPECT_EQ(digest.value(), fight.digest);
  }
}

}  // namespace
}  // namespace biluo
