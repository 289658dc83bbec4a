#include <sstream>

#include "drive/script.h"
#include "engine/node_data.h"
#include "engine/reach.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "support/game_test.h"
#include "support/veteran.h"
#include "window/snapshot.h"

namespace biluo {
namespace {

// The journey with a look at the screen after each press.
std::string WithShots(const std::filesystem::path& journey) {
  std::string script;
  for (const std::string& line : Split(ReadFile(journey).value(), "\n")) {
    script += line + (line.starts_with("press ") ? "\nshot -\n" : "\n");
  }
  return script;
}

// Adds what is wrong with the screen as it is now, at any width.
void LookAtScreen(std::set<std::string>& problems) {
  const float before = CanvasWidth();
  for (const float width : {650.f, 720.f, 1000.f}) {
    SetCanvasWidth(width);
    for (const std::string& problem : FindLayoutProblems()) problems.insert(Cat(width, ": ", problem));
  }
  SetCanvasWidth(before);
  const auto layers = LayerRoots(Canvas());
  const bool blocked = std::ranges::any_of(layers, [](const Node& layer) { return layer.data().look->blocker; });
  if (!blocked && ReachableControls(Canvas()).empty()) problems.insert("no way out of " + layers.back().Path());
}

TEST(Looks, EveryPanelOfEveryJourneyFitsEveryCanvasAndHasAWayOut) {
  std::set<std::string> problems;
  for (const auto& journey : std::filesystem::directory_iterator(JOURNEY_FOLDER)) {
    SCOPED_TRACE(journey.path());
    HeadlessGame game;
    std::istringstream script(WithShots(journey));
    std::ostringstream printed;
    RunScript(script, game, printed, [&](const std::string&) { LookAtScreen(problems); });
  }
  EXPECT_TRUE(problems.empty()) << Join({problems.begin(), problems.end()}, "\n");
}

TEST(Looks, SoDoThePanelsThatNoTapOpens) {
  std::set<std::string> problems;
  HeadlessGame game;
  game.Launch();
  game.Wait(0.5);
  Canvas()["Retry"].Show();
  LookAtScreen(problems);

  game.Stop();
  StartVeteran(game, 500, 0);
  for (const char* path : {"Fight/CityPanel/Nobility", "Occlusion", "Panel", "StartFailed", "SaveWarning"}) {
    Canvas()[path].Show();
    LookAtScreen(problems);
    Canvas()[path].Hide();
  }
  EXPECT_TRUE(problems.empty()) << Join({problems.begin(), problems.end()}, "\n");
}

}  // namespace
}  // namespace biluo
