#include <sstream>

#include "drive/script.h"
#include "engine/node_data.h"
#include "engine/reach.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "support/game_test.h"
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

TEST(Looks, EveryPanelOfEveryJourneyFitsEveryCanvasAndHasAWayOut) {
  std::set<std::string> problems;
  const auto look = [&](const std::string&) {
    const float before = CanvasWidth();
    for (const float width : {650.f, 720.f, 1000.f}) {
      SetCanvasWidth(width);
      for (const std::string& problem : FindLayoutProblems()) problems.insert(Cat(width, ": ", problem));
    }
    SetCanvasWidth(before);
    const auto layers = LayerRoots(Canvas());
    const bool blocked = std::ranges::any_of(layers, [](const Node& layer) { return layer.data().look->blocker; });
    if (!blocked && ReachableControls(Canvas()).empty()) problems.insert("no way out of " + layers.back().Path());
  };
  for (const auto& journey : std::filesystem::directory_iterator(JOURNEY_FOLDER)) {
    SCOPED_TRACE(journey.path());
    HeadlessGame game;
    std::istringstream script(WithShots(journey));
    std::ostringstream printed;
    RunScript(script, game, printed, look);
  }
  EXPECT_TRUE(problems.empty()) << Join({problems.begin(), problems.end()}, "\n");
}

}  // namespace
}  // namespace biluo
