#include <sstream>

#include "drive/script.h"
#include "engine/node_data.h"
#include "engine/reach.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/ui/drag_ui.h"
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

constexpr float kNarrowestWidth = 650, kWidestWidth = 1000;  // as the settings allow

// Adds what is wrong with the screen at that width, with the floating button where it starts.
void LookAtWidth(float width, std::set<std::string>& problems) {
  const float before = CanvasWidth();
  const Node button = Canvas().TryFind("DragUI");
  const Vec2 place = button ? button.position() : Vec2{};
  SetCanvasWidth(width);
  if (button) button.SetPosition(DragUI::Home());
  for (const std::string& problem : FindLayoutProblems()) problems.insert(Cat(width, ": ", problem));
  SetCanvasWidth(before);
  if (button) button.SetPosition(place);
}

// Adds what is wrong with the screen as it is now, at any width.
void LookAtScreen(std::set<std::string>& problems) {
  for (const float width : {kNarrowestWidth, kCanvasWidth, kWidestWidth}) LookAtWidth(width, problems);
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
  // Each with the taps that bring up its page; its holders that hide it are shown with it, and hidden again.
  const struct {
    const char* path;
    std::vector<std::string> taps;
  } panels[] = {{"Fight/CityPanel/Nobility", {}},
                {"Fight/CityPanel/Degenerate", {}},
                {"Fight/CityPanel/Boss", {}},
                {"Fight/CityPanel/Boss/BossLog", {}},
                {"Fight/CityPanel/Boss/Dialog", {}},
                {"Fight/CityPanel/Disordered", {}},
                {"Fight/CityPanel/Disordered/DonatePanel", {}},
                {"Fight/CityPanel/Sacraments", {}},
                {"Fight/CityPanel/FireInfinite", {}},
                {"Fight/CityPanel/GiveMagic", {}},
                {"ShowGem", {}},
                {"Fight/CityPanel/Icon", {}},
                {"TopPanel/OpenWindowInput", {}},
                {"Other/Fix", {"DownFunction/Other", "UpFunction/FunctionBar_Other/Fix"}},
                {"Other/Farm", {"DownFunction/Other", "UpFunction/FunctionBar_Other/Farm"}},
                {"Other/Farm/SowPlant", {"DownFunction/Other", "UpFunction/FunctionBar_Other/Farm"}},
                {"Fight/OutCity", {}},
                {"Fight/CityPanel/Hof", {}},
                {"Fight/CityPanel/DuanZao", {}},
                {"Fight/CityPanel/Dragon", {}},
                {"Fight/CityPanel/Cornucopia", {}},
                {"Fight/CityPanel/DreamLand", {}},
                {"Fight/CityPanel/DreamLand/DreamEquip", {}},
                {"Fight/CityPanel/DreamLand/PetLog", {}},
                {"Fight/CityPanel/DreamLand/PetLog/QueryDrop", {}},
                {"Fight/CityPanel/Dragon/ShowItem", {}},
                {"Fight/CityPanel/Artifact", {}},
                {"Fight/CityPanel/Artifact/ArtifactHelp", {}},
                {"Fight/CityPanel/DuanZao/GemPanel", {}},
                {"Fight/CityPanel/DuanZao/EquipmentPanel", {}},
                {"Fight/CityPanel/Baby", {}},
                {"Fight/CityPanel/Baby/QiLinHelp", {}},
                {"Occlusion", {}},
                {"Panel", {}},
                {"StartFailed", {}},
                {"SaveWarning", {}},
                {"Fight/Collection", {}},
                {"Fight/OutField/ShopPanel", {"UpFunction/FunctionBar_Fight/Button (6)"}},
                {"TopPanel/RankingPanel/Ranklist/RankItem1/Own", {}},
                {"StartGame/SelectServer", {}},
                {"MuteBG/Stop", {"DownFunction/Shop"}},
                {"Role/Blessing/IconList", {"DownFunction/Role", "UpFunction/FunctionBar_Role/Button (3)"}},
                {"FightCover", {}}};
  for (const auto& [path, taps] : panels) {
    SCOPED_TRACE(path);
    for (const std::string& tap : taps) {
      game.Press(tap);
      game.Dismiss();
    }
    std::vector<Node> shown;
    for (Node node = Canvas()[path]; node && node != Canvas(); node = node.parent()) {
      if (!node.active()) shown.push_back(node);
    }
    for (const Node& node : shown) node.Show();
    LookAtScreen(problems);
    for (const Node& node : shown) node.Hide();
    if (!taps.empty()) game.Press("DownFunction/Fight");
  }
  EXPECT_TRUE(problems.empty()) << Join({problems.begin(), problems.end()}, "\n");
}

TEST(Looks, EveryWidthThatTheSettingsAllowKeepsTheFloatingButtonClearOfThePage) {
  std::set<std::string> problems;
  HeadlessGame game;
  game.NewGame();
  for (const char* page : {"Fight", "Role", "Article", "Shop", "Other"}) {
    game.Press(Cat("DownFunction/", page));
    game.Dismiss();
    for (float width = kNarrowestWidth; width <= kWidestWidth; ++width) LookAtWidth(width, problems);
  }
  EXPECT_TRUE(problems.empty()) << Join({problems.begin(), problems.end()}, "\n");
}

}  // namespace
}  // namespace biluo
