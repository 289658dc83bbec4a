// The partner played an hour a day, as the pace's player plays it. docs/content.md keeps its curve.
#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>

#include "engine/strings.h"
#include "game/core/records/player.h"
#include "partner_test.h"
#include "support/game_test.h"
#include "support/partner_play.h"

namespace biluo {
namespace {

constexpr double kDailySeconds = 3600;
constexpr double kSecondsBetweenVisits = 30;

// A new partner of a character of level 70, played an hour a day and closed for the rest of it.
class PartnerBot {
 public:
  explicit PartnerBot(HeadlessGame& game) : game_(game), play_(game) {
    game_.NewGame();
    CurrentPlayer().level = 70;
  }

  void PlayDay() {
    if (++day_ > 1) game_.Sleep(TimeSpan::Days(1).seconds - kDailySeconds);
    play_.PlayDay();
    for (double played = 0; played < kDailySeconds; played += kSecondsBetweenVisits) {
      game_.Wait(kSecondsBetweenVisits);
      play_.Tend();
    }
  }

  int day() const { return day_; }
  static PlayerCopy& partner() { return PartnerPlay::partner(); }

 private:
  HeadlessGame& game_;
  PartnerPlay play_;
  int day_ = 0;
};

TEST(PartnerPace, ANewPartnerClimbsOnItsFirstDay) {
  HeadlessGame game;
  PartnerBot bot(game);
  bot.PlayDay();
  EXPECT_GE(PartnerBot::partner().level, 10);
  EXPECT_GE(PartnerBot::partner().normalLV, kFirstMonster + 10);
  EXPECT_EQ(PartnerBot::partner().signlist.size(), 1u);
  EXPECT_TRUE(
      std::ranges::any_of(PartnerBot::partner().equipList, [](const Equipment2& piece) { return !piece.id.empty(); }));
  // The window is left aside, fighting on.
  EXPECT_FALSE(game.Find("Partner").active());
  EXPECT_TRUE(game.Find("Partner/Fighting").active());
  game.Stop();
}

using PartnerPlayTest = PartnerTest;

// Past the ladder's last monster only a dungeon or a boss starts the fight that lets the window be left.
TEST_F(PartnerPlayTest, PastTheLastMonsterADungeonKeepsThePartnerFightingAside) {
  const int maps = SizeOf(PartnerFight::instance->tables().normalMaps());
  partner().normalLV = kFirstMonster + maps * kMonstersPerMap;
  partner().autoMapBattle = partner().normalLV - 1;
  ASSERT_FALSE(PartnerFight::instance->tables().FindMonster(partner().normalLV));
  PartnerPlay play(game);
  play.Tend();
  EXPECT_FALSE(game.Find("Partner").active());
  EXPECT_TRUE(game.Find("Partner/Fighting").active());
  EXPECT_EQ(PartnerFight::instance->state().autoBattleState, 1);
}

// Where the curve of docs/content.md has the partner by the end of a day, a little short of its figures.
struct Milestone {
  int day, level, stage, dungeons, bosses;
};
constexpr Milestone kMilestones[] = {{1, 10, 15, 0, 0}, {4, 30, 45, 1, 1}, {7, 50, 85, 4, 4}};

// Plays the week of that curve, printing a line a day, or PARTNER_DAYS days. A day without a level is a wall.
TEST(PartnerPace, AWeekReachesTheCurvesLevelsByTheirDays) {
  const char* days = std::getenv("PARTNER_DAYS");
  HeadlessGame game;
  PartnerBot bot(game);
  std::puts("day level stage dungeons bosses      power    K coins");
  while (bot.day() < (days ? std::atoi(days) : 7)) {
    const int levelBefore = PartnerBot::partner().level;
    bot.PlayDay();
    const PlayerCopy& partner = PartnerBot::partner();
    const int stage = partner.normalLV - kFirstMonster, dungeons = partner.copyLV - kFirstDungeon,
              bosses = partner.bossLV - kFirstBoss;
    std::printf("%3d %5d %5d %8d %6d %10.0f %10.0f\n", bot.day(), partner.level, stage, dungeons, bosses, partner.CE3,
                partner.lingshi);
    std::fflush(stdout);
    EXPECT_GT(partner.level, levelBefore) << "a wall at level " << partner.level << " on day " << bot.day();
    for (const Milestone& due : kMilestones) {
      if (due.day != bot.day()) continue;
      EXPECT_GE(partner.level, due.level) << "day " << due.day;
      EXPECT_GE(stage, due.stage) << "day " << due.day;
      EXPECT_GE(dungeons, due.dungeons) << "day " << due.day;
      EXPECT_GE(bosses, due.bosses) << "day " << due.day;
    }
  }
  game.Stop();
}

}  // namespace
}  // namespace biluo
