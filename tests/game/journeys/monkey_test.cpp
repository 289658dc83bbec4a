// MONKEY_STEPS and MONKEY_SEED in the environment make the runs longer, or different.
#include "game/journeys/monkey.h"

#include <cstdlib>
#include <iostream>

#include "engine/engine.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/record_json.h"
#include "game/guild/gang_join.h"
#include "game/guild/guild_document.h"
#include "game/partner/partner_bag.h"
#include "game/partner/partner_window.h"
#include "game/ui/drag_ui.h"
#include "support/game_test.h"
#include "support/veteran.h"
#include "window/snapshot.h"

namespace biluo {
namespace {

// The fallback stands in for a variable that is not set; text that is no number is not replaced by
// it.
int FromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value ? ParseInt(value).value() : fallback;
}

class MonkeyTest : public UnstartedGameTest, public testing::WithParamInterface<int> {
 protected:
  // Starts a veteran of the given level and lets the monkey loose on it, running the check after
  // each step. A thrown exception ends the run with the trail that led to it.
  void Play(int level, const Action& check) {
    // The parameter takes the lower four digits: seed 1 with parameter 60 gives 10060, so
    // parameters below 10000 don't share a run.
    const int seed = FromEnvironment("MONKEY_SEED", 1) * 10000 + GetParam();
    SeedRandom(seed);
    StartVeteran(game, level, 250);
    Monkey monkey(game, seed);
    // An ASSERT in the check leaves only the check itself, so the loop has to look for the failure
    // to stop at the step that caused it.
    for (int step = FromEnvironment("MONKEY_STEPS", 1200); step > 0 && !HasFatalFailure(); --step) {
      try {
        monkey.Step();
      } catch (const std::exception& error) {
        FAIL() << error.what() << " at step " << monkey.steps() << "\nafter:\n" << monkey.Trail();
      }
      // Puts the trail beside any failure that the check reports.
      SCOPED_TRACE(monkey.Trail());
      // A step can leave the game stopped or outside the main screen, where there is nothing to
      // check.
      if (game.running() && UIManager::instance) check();
    }
    Report(monkey);
  }

  // One line for every run, and with MONKEY_REPORT set how often a control of each window was operated (0 for a
  // window whose controls were met but never chosen).
  static void Report(const Monkey& monkey) {
    std::map<std::string, int> windows;
    // Adds up the controls that share the first two names of their path.
    for (const auto& [path, tries] : monkey.tries()) windows[Monkey::WindowOf(path)] += tries;
    std::cout << "monkey: " << monkey.steps() << " steps, " << monkey.operated() << " operated a control, "
              << monkey.tries().size() << " controls met in " << windows.size() << " windows\n";
    if (!std::getenv("MONKEY_REPORT")) return;
    for (const auto& [window, tries] : windows) std::cout << "  " << window << " " << tries << "\n";
  }

  static void CheckCounts() {
    for (const ItemPtr& stack : Bag().itemList) ASSERT_GE(stack->count, 0) << stack->nickName;
    const Player& hero = player();
    // The hero's floating amounts are tested for NaN alone, the partner's below for their sign
    // too.
    for (const float amount : {hero.gold, hero.YB, hero.k2b, hero.exp, hero.energy, hero.ce2})
      ASSERT_FALSE(std::isnan(amount));
    ASSERT_GE(hero.lingshi, 0);
    ASSERT_GE(hero.log.gx, 0);
    // The save flag may be off only while a quiet batch holds the saves; otherwise an action has
    // left saving switched off.
    ASSERT_TRUE(MainScreen().save || QuietBatch::HoldsSaves());

    const PlayerCopy& partner = hero.pc;
    for (const float amount : {partner.lingshi, partner.gold, partner.exp}) {
      ASSERT_FALSE(std::isnan(amount));
      ASSERT_GE(amount, 0);
    }
    if (PartnerWindow::instance) {
      const PartnerBag& bag = PartnerWindow::instance->bag();
      for (const Item2& stack : bag.itemlist) ASSERT_GE(stack.count, 0) << stack.nick;
      // Only a speed effect holds the partner's saves.
      ASSERT_TRUE(bag.save || bag.speedIn);
    }
    if (GangJoin::instance && GangJoin::instance->gang) {
      if (const GangGroup* entry = FindMember(*GangJoin::instance->gang, hero.id)) {
        ASSERT_GE(entry->contribution, 0);
        ASSERT_GE(entry->allCon, 0);
      }
    }
  }

  // The save reads again whole, the partner's lists too.
  void ExpectTheSaveLoads(int level) {
    // The last step may have quit the game, and the player is needed before the comparison.
    if (!game.running()) game.Start();
    EXPECT_THAT(PlayerToJson(player()), Not(HasSubstr("\"NaN\"")));
    // Copies, because the start below loads the player anew and the two are compared with what was
    // read.
    const std::string partnerItems = player().bagLoad, partnerPieces = player().equipmentLoad;
    game.Start();
    // The monkey may have gained levels, so the starting level is a lower bound.
    EXPECT_GE(player().level, level);
    EXPECT_EQ(player().bagLoad, partnerItems);
    EXPECT_EQ(player().equipmentLoad, partnerPieces);
    int skipped = 0;
    UnpackItems(player().bagLoad, &skipped);
    UnpackEquipment(player().equipmentLoad, &skipped);
    EXPECT_EQ(skipped, 0);
    EXPECT_FALSE(player().pc.nick.empty());
  }
};

using MonkeyAtLevel = MonkeyTest;

TEST_P(MonkeyAtLevel, BreaksNothingAndTheSaveLoadsAgain) {
  // Stops here after a failed run, so the save is not judged on a game that broke midway.
  ASSERT_NO_FATAL_FAILURE(Play(GetParam(), CheckCounts));
  ExpectTheSaveLoads(GetParam());
}
INSTANTIATE_TEST_SUITE_P(, MonkeyAtLevel, testing::Values(1, 60, 200, 500, 699), testing::PrintToStringParamName());

class MonkeyAtWidth : public MonkeyTest {};

TEST_P(MonkeyAtWidth, MeetsNoLayoutProblemInTheLateGame) {
  // A set, since the same problem turns up after many steps and should be listed once.
  std::set<std::string> problems;
  // Here the parameter is the canvas width and the level stays at 500. It still feeds the seed, so
  // 650 plays seed 10650.
  Play(500, [&] {
    // Set at each check, so a restart in between cannot leave another width in force.
    SetCanvasWidth(static_cast<float>(GetParam()));
    // Wherever the monkey left the floating button, it is looked at where it starts.
    const Node button = Canvas()["DragUI"];
    const Vec2 place = button.position();
    button.SetPosition(DragUI::Home());
    for (const std::string& problem : FindLayoutProblems()) problems.insert(problem);
    // Put back, so that looking at the layout doesn't undo what the monkey did to the button.
    button.SetPosition(place);
  });
  EXPECT_TRUE(problems.empty()) << Join({problems.begin(), problems.end()}, "\n");
}
INSTANTIATE_TEST_SUITE_P(, MonkeyAtWidth, testing::Values(650, 720, 1000), testing::PrintToStringParamName());

}  // namespace
}  // namespace biluo
