// A bot that plays the partner an hour a day: it climbs with "Next", challenges the day's dungeon and boss, sweeps
// what it won, and wears what is stronger. docs/content.md keeps its curve.
#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>

#include "engine/strings.h"
#include "game/core/records/player.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_equipment.h"
#include "game/partner/partner_fight_panel.h"
#include "game/partner/partner_wearing.h"
#include "game/partner/partner_window.h"
#include "support/game_test.h"

namespace biluo {
namespace {

constexpr double kDailySeconds = 3600;
constexpr double kSecondsBetweenTries = 30;

class PartnerBot {
 public:
  explicit PartnerBot(HeadlessGame& game) : game_(game) {
    game_.NewGame();
    CurrentPlayer().level = 70;
    game_.Press("DownFunction/Partner");
    Challenge("Normal");
  }

  void PlayDay() {
    ++day_;
    game_.Press("DownFunction/Partner");
    for (const char* mode : {"Copy", "BOSS"}) {
      Challenge(mode);
      game_.Wait(kSecondsBetweenTries);
    }
    Sweep();
    for (double played = 0; played < kDailySeconds; played += kSecondsBetweenTries) {
      game_.Wait(kSecondsBetweenTries);
      game_.Dismiss();
      WearStronger();
      if (PartnerFight::instance->state().autoBattleState == 1) game_.Press("Partner/Fighting/Next");
    }
    // A new day lets the sweeps be made again.
    partner().log.clearCopy.clear();
    partner().log.clearBOSS.clear();
  }

  int day() const { return day_; }
  static PlayerCopy& partner() { return CurrentPlayer().pc; }

 private:
  void Challenge(const std::string& mode) {
    game_.Dismiss();
    PartnerFight::instance->EnterBattleState(mode == "Normal", mode);
  }

  void Sweep() {
    PlayerCopy& record = partner();
    const PartnerTables& tables = PartnerFight::instance->tables();
    for (int dungeon = kFirstDungeon; dungeon < record.copyLV; ++dungeon) {
      SweepCopy(PartnerWindow::instance->bag(), record, tables, dungeon);
    }
    for (int boss = kFirstBoss; boss < record.bossLV; ++boss) {
      SweepBOSS(PartnerWindow::instance->bag(), record, tables, boss);
    }
    game_.Dismiss();
  }

  void WearStronger() {
    PlayerCopy& record = partner();
    PartnerBag& bag = PartnerWindow::instance->bag();
    for (size_t index = 0; index < bag.equipmentlist.size();) {
      const Equipment2& piece = bag.equipmentlist[index];
      const int slot = GetEquipIndex(piece) - 1;
      const bool stronger =
          slot >= 0 && piece.ce > record.equipList[slot].ce && piece.level - piece.lvReduce <= record.level;
      if (stronger && WearPiece(bag, record, piece.id)) continue;
      ++index;
    }
    DismantleQuality(bag, record, 1);
    PartnerWindow::instance->Redraw();
  }

  HeadlessGame& game_;
  int day_ = 0;
};

TEST(PartnerPace, ANewPartnerClimbsOnItsFirstDay) {
  HeadlessGame game;
  PartnerBot bot(game);
  bot.PlayDay();
  EXPECT_GE(PartnerBot::partner().level, 10);
  EXPECT_GE(PartnerBot::partner().normalLV, kFirstMonster + 10);
  game.Stop();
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
