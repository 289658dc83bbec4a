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

// Prints the curve of docs/content.md, a line a day, for PARTNER_DAYS days (a week by default).
TEST(PartnerPace, DISABLED_Curve) {
  const char* days = std::getenv("PARTNER_DAYS");
  HeadlessGame game;
  PartnerBot bot(game);
  std::puts("day level stage dungeons bosses      power    K coins");
  while (bot.day() < (days ? std::atoi(days) : 7)) {
    bot.PlayDay();
    const PlayerCopy& partner = PartnerBot::partner();
    std::printf("%3d %5d %5d %8d %6d %10.0f %10.0f\n", bot.day(), partner.level, partner.normalLV - kFirstMonster,
                partner.copyLV - kFirstDungeon, partner.bossLV - kFirstBoss, partner.CE3, partner.lingshi);
    std::fflush(stdout);
  }
  game.Stop();
}

}  // namespace
}  // namespace biluo
