#include "engine/engine.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/player_info.h"
#include "game/core/records/record_json.h"
#include "game/ui/ui_manager.h"
#include "support/game_test.h"

namespace biluo {
namespace {

struct StillPeriod {
  std::string state;  // what a rule could tell apart
  int64_t wakings;
};

// The main screen of the character saved in `folder`, left alone for `seconds` with energy to regain, tips rolling
// and a timer set. The folder is copied, so that each run starts from the same save and the same clocks.
StillPeriod LeaveStill(const std::filesystem::path& folder, double seconds, bool wokenWhenDue) {
  const TemporaryFolder copy;
  std::filesystem::copy(folder, copy.path(), std::filesystem::copy_options::recursive);
  HeadlessGame game({.dataFolder = copy.path()});
  game.Start();
  game.Dismiss();
  CurrentPlayer().level = 60;
  CurrentPlayer().energy = 100;
  CurrentPlayer().excessenergy = 3;
  for (const char* line : {"一", "二", "三"}) ShowRollTip(line);
  int64_t timerFrame = 0;
  MainScreen().After(7.3f, [&timerFrame] { timerFrame = Engine::Current().frame(); });

  int64_t wakings = 0;
  if (wokenWhenDue) {
    wakings = game.WaitStill(seconds);
  } else {
    game.Wait(seconds);
  }
  const Engine& engine = Engine::Current();
  const SaveTexts save = MainScreen().GetSaveInfo();
  std::string player = PlayerToJson(CurrentPlayer());
  for (size_t at = 0; (at = player.find(",\"", at)) != std::string::npos; at += 2) player.insert(at + 1, "\n");
  std::string state = Cat("frame ", engine.frame(), ", game time ", engine.gameTime(), ", real time ", RealTime(),
                          ", timer at ", timerFrame, ", energy ", CurrentPlayer().energy, ", tip ", game.Tip(), "\n",
                          game.BattleLog(), "\n", player, "\n", save.equipment, "\n", save.bag);
  game.Stop();
  return {state, wakings};
}

TEST(StillScreen, WokenOnlyWhenSomethingIsDueEndsAsIfWokenInEveryFrame) {
  const TemporaryFolder folder;
  HeadlessGame({.dataFolder = folder.path()}).NewGame();
  constexpr double kSeconds = 95;  // past the broadcast's poll and the maintenance check
  const StillPeriod everyFrame = LeaveStill(folder.path(), kSeconds, false);
  const StillPeriod whenDue = LeaveStill(folder.path(), kSeconds, true);
  EXPECT_EQ(whenDue.state, everyFrame.state);
  // About once a second, for the energy; now and then for the rest.
  EXPECT_LT(whenDue.wakings, 1.25 * kSeconds);
}

}  // namespace
}  // namespace biluo
