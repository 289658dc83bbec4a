// MONKEY_STEPS and MONKEY_SEED in the environment make the runs longer, or different.
#include "game/journeys/monkey.h"

#include <cstdlib>

#include "engine/engine.h"
#include "game/core/quiet_batch.h"
#include "game/core/records/record_json.h"
#include "game/ui/drag_ui.h"
#include "support/game_test.h"
#include "support/veteran.h"
#include "window/snapshot.h"

namespace biluo {
namespace {

int FromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value ? ParseInt(value).value() : fallback;
}

class MonkeyTest : public UnstartedGameTest, public testing::WithParamInterface<int> {
 protected:
  void Play(int level, const Action& check) {
    const int seed = FromEnvironment("MONKEY_SEED", 1) * 10000 + GetParam();
    SeedRandom(seed);
    StartVeteran(game, level, 250);
    Monkey monkey(game, seed);
    for (int step = FromEnvironment("MONKEY_STEPS", 1200); step > 0 && !HasFatalFailure(); --step) {
      try {
        monkey.Step();
      } catch (const std::exception& error) {
        FAIL() << error.what() << "\nafter:\n" << monkey.Trail();
      }
      SCOPED_TRACE(monkey.Trail());
      if (game.running() && UIManager::instance) check();
    }
  }

  static void CheckCounts() {
    for (const ItemPtr& stack : Bag().itemList) ASSERT_GE(stack->count, 0) << stack->nickName;
    const Player& hero = player();
    for (const float amount : {hero.gold, hero.YB, hero.k2b, hero.exp, hero.energy, hero.ce2})
      ASSERT_FALSE(std::isnan(amount));
    ASSERT_GE(hero.lingshi, 0);
    ASSERT_TRUE(MainScreen().save || QuietBatch::HoldsSaves());
  }
};

using MonkeyAtLevel = MonkeyTest;

TEST_P(MonkeyAtLevel, BreaksNothingAndTheSaveLoadsAgain) {
  ASSERT_NO_FATAL_FAILURE(Play(GetParam(), CheckCounts));
  if (!game.running()) game.Start();
  EXPECT_THAT(PlayerToJson(player()), Not(HasSubstr("\"NaN\"")));
  game.Start();
  EXPECT_GE(player().level, GetParam());
}
INSTANTIATE_TEST_SUITE_P(, MonkeyAtLevel, testing::Values(1, 60, 200, 500), testing::PrintToStringParamName());

class MonkeyAtWidth : public MonkeyTest {};

TEST_P(MonkeyAtWidth, MeetsNoLayoutProblemInTheLateGame) {
  std::set<std::string> problems;
  Play(500, [&] {
    SetCanvasWidth(static_cast<float>(GetParam()));
    // Wherever the monkey left the floating button, it is looked at where it starts.
    const Node button = Canvas()["DragUI"];
    const Vec2 place = button.position();
    button.SetPosition(DragUI::Home());
    for (const std::string& problem : FindLayoutProblems()) problems.insert(problem);
    button.SetPosition(place);
  });
  EXPECT_TRUE(problems.empty()) << Join({problems.begin(), problems.end()}, "\n");
}
INSTANTIATE_TEST_SUITE_P(, MonkeyAtWidth, testing::Values(650, 720, 1000), testing::PrintToStringParamName());

}  // namespace
}  // namespace biluo
