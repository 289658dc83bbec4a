#include <cstdio>
#include <cstdlib>
#include <span>

#include "engine/strings.h"
#include "game/pace/bot.h"
#include "game/partner/partner_tables.h"
#include "support/game_test.h"

namespace biluo {
namespace {

using PaceTest = UnstartedGameTest;

constexpr int kMostDaysOnOneLevel = 7;  // a longer stay is a wall
constexpr int kLastRealmRebirths = 16;  // before the breakthrough at 699

float TechniqueTotal(const Player& player) {
  float total = 0;
  for (int number = 1; number <= Player::kHeartCount; ++number) total += player.heart(number).currentLevel;
  return total;
}

TEST_F(PaceTest, ANewcomerBreaksThroughWithinThreeDays) {
  Bot bot(game);
  bot.PlayDay();
  EXPECT_EQ(bot.wonFirstFight, true);
  ASSERT_TRUE(bot.secondsToSect);
  EXPECT_LE(*bot.secondsToSect, 600);

  bot.PlayDay();
  bot.PlayDay();
  EXPECT_GE(player().rb, Rebirth::One);
  EXPECT_GT(player().level, 59);
  EXPECT_EQ(player().GetSignt(), 3);
  EXPECT_GE(player().equipmentlist[Slot::HiddenWeapon].level, 30);
  EXPECT_GE(player().EndlessScore2, 45);
  EXPECT_GE(player().AnswerScore2, 120);
  // The cave's first god set, exchanged and worn through the screens.
  EXPECT_TRUE(std::ranges::all_of(std::span(player().equipmentlist).first(Slot::kMainCount), &Equipment::IsGod));
}

// Prints the curve of docs/content.md, a line a day, until the breakthrough at 699, a wall or day PACE_DAYS. PACE_SEED
// picks the dice.
TEST(PaceCurve, DISABLED_BreaksThroughAt699) {
  const auto setting = [](const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? ParseInt(text).value() : fallback;
  };
  HeadlessGame game({.seed = static_cast<uint64_t>(setting("PACE_SEED", 1))});
  Bot bot(game);
  std::puts("day minutes level rebirths        power techniques     kills bosses dojo realm-waves    tower");
  int daysOnLevel = 0;
  const auto pastLast = [] { return CurrentPlayer().level >= 699 && CurrentPlayer().rb > kLastRealmRebirths; };
  while (bot.day() < setting("PACE_DAYS", 365) && !pastLast()) {
    const float levelBefore = CurrentPlayer().level;
    bot.PlayDay();
    const Player& player = CurrentPlayer();
    std::printf("%3d %7d %5.0f %8d %12.0f %10.0f %9.0f %6.0f %4.0f %11.0f %8d\n", bot.day(),
                ToInt(bot.SecondsPlayed() / 60), player.level, player.rb, player.ce, TechniqueTotal(player),
                player.killDogCount, player.killbosscount, player.EndlessScore2, player.AnswerScore2, player.sky);
    std::fflush(stdout);
    EXPECT_TRUE(bot.day() != 30 || player.level >= 130) << "level 130 is due within thirty days";
    daysOnLevel = player.level > levelBefore ? 0 : daysOnLevel + 1;
    if (daysOnLevel > kMostDaysOnOneLevel) {
      ADD_FAILURE() << "a wall at level " << player.level;
      break;
    }
  }
  std::printf("joined a sect after %d s\n", ToInt(bot.secondsToSect.value()));
  for (const auto& [day, thing] : bot.firsts) std::printf("day %d: %s\n", day, thing.c_str());
  const Equipment& ring = CurrentPlayer().equipmentlist[Slot::Ring];
  std::printf("wears %s of level %.0f, blessing %d\n", ring.nickName.c_str(), ring.level, ring.organ);
  const PlayerCopy& partner = CurrentPlayer().pc;
  std::printf("the partner: level %d, stage %d, dungeons %d, bosses %d, power %.0f, K coins %.0f\n", partner.level,
              partner.normalLV - kFirstMonster, partner.copyLV - kFirstDungeon, partner.bossLV - kFirstBoss,
              partner.CE3, partner.lingshi);
  game.Stop();
}

}  // namespace
}  // namespace biluo
