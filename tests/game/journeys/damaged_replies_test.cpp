// Replies damaged on the way, any of them, while the monkey plays a late-game character with a guild and a partner
// through every panel, those that read the shared documents first.
#include <gmock/gmock.h>

#include "backend/backend.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/strings.h"
#include "game/journeys/mangled.h"
#include "game/journeys/monkey.h"
#include "support/game_test.h"
#include "support/veteran.h"

namespace biluo {
namespace {

constexpr int kStepsPerRound = 150;

class DamagedReplies : public UnstartedGameTest {
 protected:
  // Starts again, then opens the guild and every door of the outer city, whose panels read the shared documents.
  void VisitTheSharedPanels() {
    game.Start();
    const auto press = [this](const std::string& path) {
      if (!game.running() || !game.Find(path).shown()) return;
      game.Press(path);
      game.Wait(2);
      game.Dismiss();
    };
    game.Dismiss();
    for (const char* path : {"DownFunction/Role", "UpFunction/FunctionBar_Role/Button (5)", "DownFunction/Fight"}) {
      press(path);
    }
    for (const char* door : {"WorldBoss", "Boss", "PVP", "DeifyRank", "Degenerate", "Disordered", "Sacraments",
                             "FireInfinite", "GiveMagic", "Nobility", "Hof"}) {
      if (game.running() && !game.Find("Fight/OutCity").shown()) {
        press("UpFunction/FunctionBar_Fight/Button (6)");
        press("Fight/OutField/Enter");
      }
      press(Cat("Fight/OutCity/", door));
      // Each panel has a way out of its own; closing them all alike is enough here.
      if (game.running()) game.Find("Fight/CityPanel").Hide();
    }
  }

  // Runs the monkey for a round; a fault that it meets fails the test.
  void PlayARound(Monkey& monkey, const std::string& round) {
    for (int step = 0; step < kStepsPerRound && !HasFailure(); ++step) {
      try {
        monkey.Step();
      } catch (const std::exception& error) {
        FAIL() << round << ": " << error.what() << "\nafter:\n" << monkey.Trail();
      }
    }
  }
};

TEST_F(DamagedReplies, AnyReplyDamagedWhileTheGameIsPlayedCrashesNeitherSide) {
  SeedRandom(28);
  StartVeteran(game, 500, 60);
  Monkey monkey(game, 28);
  // Those of the start are left whole: a start that cannot log in stops at its first scene, as it should.
  int damaged = 0;
  game.intercept = [this, &damaged](const HttpRequest& request) {
    const std::string endpoint = request.url.substr(request.url.rfind('/') + 1);
    const std::string reply = game.backend().Handle(endpoint, request.body);
    const bool playing = Engine::Current().sceneName() != "Start";
    if (!playing || RandomInt(0, 2) != 0) return HttpReply{.text = reply};
    ++damaged;
    return HttpReply{.text = Mangled(reply)};
  };
  for (int round = 0; round < 4; ++round) {
    ASSERT_NO_FATAL_FAILURE(VisitTheSharedPanels());
    ASSERT_NO_FATAL_FAILURE(PlayARound(monkey, Cat("round ", round)));
  }
  EXPECT_GT(damaged, 10);
  game.intercept = nullptr;
  game.Start();
  EXPECT_EQ(player().nickName, "云无涯");
  EXPECT_FALSE(player().pc.nick.empty());
}

}  // namespace
}  // namespace biluo
