#include <cstdio>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/strings.h"
#include "game/pace/bot.h"
#include "game/partner/partner_tables.h"
#include "support/game_test.h"

namespace biluo {
namespace {

using PaceTest = UnstartedGameTest;

constexpr int kMostDaysOnOneLevel = 7;  // a longer stay is a wall
constexpr int kLastRealmRebirths = 16;  // before the breakthrough at 699
constexpr char kTicket[] = "10000元宝";
constexpr float kTicketYuanbao = 10'000;

// The power and the tower floor that the breakthroughs from 599 on ask for, where they are far apart.
struct Gate {
  float level, power;
  int floor;
};
constexpr Gate kGates[] = {
    {599, 5.966529e16f, 15'000'000}, {649, 4.999665e18f, 16'000'000}, {699, 7.9999666e19f, 39'000'000}};
// The forge keeps pace with the realms when the power and the tower pass what a breakthrough asks for no more than so
// many days before its level comes.
constexpr int kMostDaysGateAhead = 28;

// The day on which the curve of docs/content.md breaks through, by the rebirths that it brings, from 255 on.
constexpr std::pair<int, int> kStatedBreakthroughs[] = {{8, 27},  {9, 29},  {10, 31}, {11, 39}, {12, 49},
                                                        {13, 62}, {14, 68}, {15, 75}, {16, 82}, {17, 89}};
constexpr int kDaysOffTheCurve = 3;         // on other dice
constexpr int kDaysOffTheCurveWithVip = 7;  // whose experience brings the realms sooner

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

struct PlayedCurve {
  std::map<int, int> breakthroughs;  // the day of each, by the rebirths that it brings
  std::vector<std::pair<int, std::string>> firsts;
};

// Prints the curve of docs/content.md, a line a day, until the breakthrough at 699, a wall or day PACE_DAYS. PACE_SEED
// picks the dice.
PlayedCurve PlayCurve(Cards cards) {
  const auto setting = [](const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? ParseInt(text).value() : fallback;
  };
  HeadlessGame game({.seed = static_cast<uint64_t>(setting("PACE_SEED", 1))});
  Bot bot(game, cards);
  std::puts(
      "day minutes level rebirths        power techniques     kills bosses dojo realm-waves    tower vip  yuanbao "
      "gear");
  std::map<int, int> breakthroughs;
  std::map<float, int> gatesPassed, levelsReached;  // the first day, by a gate's level
  int daysOnLevel = 0;
  const auto pastLast = [] { return CurrentPlayer().level >= 699 && CurrentPlayer().rb > kLastRealmRebirths; };
  while (bot.day() < setting("PACE_DAYS", 365) && !pastLast()) {
    const float levelBefore = CurrentPlayer().level;
    const int rebirthsBefore = CurrentPlayer().rb;
    bot.PlayDay();
    const Player& player = CurrentPlayer();
    for (int rebirths = rebirthsBefore + 1; rebirths <= player.rb; ++rebirths) breakthroughs[rebirths] = bot.day();
    std::printf("%3d %7d %5.0f %8d %12.0f %10.0f %9.0f %6.0f %4.0f %11.0f %8d %3d %8.2g %4.0f\n", bot.day(),
                ToInt(bot.SecondsPlayed() / 60), player.level, player.rb, player.ce, TechniqueTotal(player),
                player.killDogCount, player.killbosscount, player.EndlessScore2, player.AnswerScore2, player.sky,
                player.vip, player.YB + kTicketYuanbao * static_cast<float>(game.Count(kTicket)),
                player.equipmentlist[Slot::Ring].level);
    std::fflush(stdout);
    for (const Gate& gate : kGates) {
      if (player.ce >= gate.power && player.sky >= gate.floor) gatesPassed.try_emplace(gate.level, bot.day());
      if (player.level >= gate.level) levelsReached.try_emplace(gate.level, bot.day());
    }
    EXPECT_TRUE(bot.day() != 30 || player.level >= 130) << "level 130 is due within thirty days";
    daysOnLevel = player.level > levelBefore ? 0 : daysOnLevel + 1;
    if (daysOnLevel > kMostDaysOnOneLevel) {
      ADD_FAILURE() << "a wall at level " << player.level;
      break;
    }
  }
  for (const Gate& gate : kGates) {
    const auto passed = gatesPassed.find(gate.level), reached = levelsReached.find(gate.level);
    if (passed == gatesPassed.end() || reached == levelsReached.end()) continue;
    std::printf("passes the power and the tower of %.0f on day %d, reaches its level on day %d\n", gate.level,
                passed->second, reached->second);
    EXPECT_GE(passed->second, reached->second - kMostDaysGateAhead) << "the forge outruns the realm of " << gate.level;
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
  return {breakthroughs, bot.firsts};
}

void ExpectOnTheStatedCurve(const PlayedCurve& curve, int daysOff) {
  for (const auto& [rebirths, day] : kStatedBreakthroughs) {
    const auto played = curve.breakthroughs.find(rebirths);
    ASSERT_NE(played, curve.breakthroughs.end()) << "no breakthrough to " << rebirths << " rebirths";
    EXPECT_NEAR(played->second, day, daysOff) << "the breakthrough to " << rebirths << " rebirths";
  }
}

TEST(PaceCurve, DISABLED_BreaksThroughAt699) { ExpectOnTheStatedCurve(PlayCurve(Cards::Kept), kDaysOffTheCurve); }

// A player of VIP 4 who sells the refresh cards stays near the same curve: the yuanbao buy nothing that it lacks, and
// the VIP levels' experience brings the realms a few days sooner.
TEST(PaceCurve, DISABLED_BreaksThroughAt699Recycling) {
  const PlayedCurve curve = PlayCurve(Cards::Recycled);
  EXPECT_TRUE(
      std::ranges::any_of(curve.firsts, [](const auto& first) { return first.second == "recycles 副本重置卡"; }));
  ExpectOnTheStatedCurve(curve, kDaysOffTheCurveWithVip);
}

}  // namespace
}  // namespace biluo
