#include "engine/engine.h"
#include "engine/node_data.h"
#include "engine/numbers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/messages.h"
#include "game/core/player_info.h"
#include "game/core/records/player.h"
#include "game/core/records/record_json.h"
#include "game/ui/ui_manager.h"
#include "support/game_test.h"

namespace biluo {
namespace {

struct StillPeriod {
  std::string state;  // what a rule could tell apart
  // The frames in which what is shown changed, as the window would see them, each with a digest of the screen.
  std::vector<std::pair<int64_t, size_t>> changes;
  int64_t wakings;
  int64_t kills;
};

// The texts, fills and pictures that are shown.
void AddShown(const NodeData& node, std::string& shown) {
  if (!node.shown) return;
  shown += Cat(node.text, "|", node.value, "|", node.picture, "\n");
  for (const auto& child : node.children) AddShown(*child, shown);
}

// The main screen of the character saved in `folder`, left alone for `seconds` with energy to regain, tips rolling
// and a timer set, or fighting the first stage at 10倍速. The folder is copied, so that each run starts from the same
// save and the same clocks.
StillPeriod LeaveStill(const std::filesystem::path& folder, double seconds, bool wokenWhenDue, bool fighting = false,
                       int64_t fewestFrames = 1) {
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
  if (fighting) {
    CurrentPlayer().energy = 100'000;
    for (const char* path :
         {"UpFunction/FunctionBar_Fight/Button", "Fight/NormalLevel/NormalLevelItem0", "Fight/Tip/Sure"}) {
      game.Press(path);
    }
    MainScreen().SetTime(10);
  }

  std::vector<std::pair<int64_t, size_t>> changes;
  uint64_t revision = ScreenRevision();
  const auto look = [&] {
    if (std::exchange(revision, ScreenRevision()) == ScreenRevision()) return;
    std::string shown;
    AddShown(Canvas().data(), shown);
    changes.emplace_back(Engine::Current().frame(), std::hash<std::string>()(shown));
  };
  int64_t wakings = 0;
  if (wokenWhenDue) {
    wakings = game.WaitWhenDue(seconds, look, fewestFrames);
  } else {
    for (int64_t frame = 0; frame < ToLong(std::round(seconds * kFramesPerSecond)); ++frame) {
      game.Wait(1.0 / kFramesPerSecond);
      look();
    }
  }
  const Engine& engine = Engine::Current();
  const SaveTexts save = MainScreen().GetSaveInfo();
  std::string player = PlayerToJson(CurrentPlayer());
  for (size_t at = 0; (at = player.find(",\"", at)) != std::string::npos; at += 2) player.insert(at + 1, "\n");
  std::string state = Cat("frame ", engine.frame(), ", game time ", engine.gameTime(), ", real time ", RealTime(),
                          ", timer at ", timerFrame, ", energy ", CurrentPlayer().energy, ", tip ", game.Tip(), "\n",
                          game.BattleLog(), "\n", player, "\n", save.equipment, "\n", save.bag);
  const int64_t kills = CurrentPlayer().killDogCount;
  game.Stop();
  return {state, changes, wakings, kills};
}

TEST(StillScreen, WokenOnlyWhenSomethingIsDueEndsAsIfWokenInEveryFrame) {
  const TemporaryFolder folder;
  HeadlessGame({.dataFolder = folder.path()}).NewGame();
  constexpr double kSeconds = 95;  // past the broadcast's poll and the maintenance check
  const StillPeriod everyFrame = LeaveStill(folder.path(), kSeconds, false);
  const StillPeriod whenDue = LeaveStill(folder.path(), kSeconds, true);
  EXPECT_EQ(whenDue.state, everyFrame.state);
  EXPECT_EQ(whenDue.changes, everyFrame.changes);
  // About once a second, for the energy; now and then for the rest.
  EXPECT_LT(whenDue.wakings, 1.25 * kSeconds);
}

// While it fights, the window wakes only in the frames in which the fight acts.
TEST(StillScreen, AFightWokenOnlyWhenSomethingIsDueEndsAsIfWokenInEveryFrame) {
  const TemporaryFolder folder;
  HeadlessGame({.dataFolder = folder.path()}).NewGame();
  constexpr double kSeconds = 30;
  const StillPeriod everyFrame = LeaveStill(folder.path(), kSeconds, false, true);
  const StillPeriod whenDue = LeaveStill(folder.path(), kSeconds, true, true);
  EXPECT_EQ(whenDue.state, everyFrame.state);
  EXPECT_EQ(whenDue.changes, everyFrame.changes);
  EXPECT_GT(whenDue.kills, kSeconds) << "no fight";
  EXPECT_LT(whenDue.wakings, 0.8 * kSeconds * kFramesPerSecond);
  // Left alone, the window wakes in every other frame at most: the fight ends the same, each change shown a frame late
  // at most.
  constexpr int64_t kEveryOtherFrame = 2;
  const StillPeriod unattended = LeaveStill(folder.path(), kSeconds, true, true, kEveryOtherFrame);
  EXPECT_EQ(unattended.state, everyFrame.state);
  EXPECT_LE(unattended.wakings, kSeconds * kFramesPerSecond / 2);
}

}  // namespace
}  // namespace biluo
