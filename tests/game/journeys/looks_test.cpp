#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <ranges>
#include <sstream>

#include "drive/script.h"
#include "engine/files.h"
#include "engine/node_data.h"
#include "engine/reach.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/city/out_city.h"
#include "game/partner/partner_window.h"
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

// Runs `look` on the canvas at that width, with the floating button where it starts.
void AtWidth(float width, const std::function<void()>& look) {
  const float before = CanvasWidth();
  const Node button = Canvas().TryFind("DragUI");
  const Vec2 place = button ? button.position() : Vec2{};
  SetCanvasWidth(width);
  if (button) button.SetPosition(DragUI::Home());
  look();
  SetCanvasWidth(before);
  if (button) button.SetPosition(place);
}

// Adds what is wrong with the screen at that width.
void LookAtWidth(float width, std::set<std::string>& problems) {
  AtWidth(width, [&] {
    for (const std::string& problem : FindLayoutProblems()) problems.insert(Cat(width, ": ", problem));
  });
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

// The window lays out only what changed since its last layout; that must come out as a whole layout would, over the
// journeys' screens at every width, and over a fight at ten times the speed looked at after every frame.
TEST(Looks, LayingOutOnlyWhatChangedComesOutAsAWholeLayout) {
  std::set<std::string> differences;
  const auto compare = [&](KeptLayout& window, const std::string& when) {
    if (std::string difference = window.Difference(); !difference.empty())
      differences.insert(Cat(when, ": ", difference));
  };
  for (const char* journey : {"battle.play", "items.play", "partner.play", "guild.play"}) {
    HeadlessGame game;
    KeptLayout window;
    std::istringstream script(WithShots(std::filesystem::path(JOURNEY_FOLDER) / journey));
    std::ostringstream printed;
    int shots = 0;
    RunScript(script, game, printed, [&](const std::string&) {
      ++shots;
      for (const float width : {kNarrowestWidth, kCanvasWidth, kWidestWidth}) {
        AtWidth(width, [&] { compare(window, Cat(journey, ", look ", shots, " at ", width)); });
      }
    });
  }
  HeadlessGame game;
  StartVeteranOfManyMonths(game, 40);
  KeptLayout window;
  for (const char* path :
       {"UpFunction/FunctionBar_Fight/Button", "Fight/NormalLevel/NormalLevelItem0", "Fight/Tip/Sure"}) {
    game.Press(path);
    compare(window, path);
  }
  for (int frame = 0; frame < 1200; ++frame) {
    game.Wait(1.0 / 60);
    compare(window, Cat("frame ", frame, " of the fight"));
  }
  EXPECT_TRUE(differences.empty()) << Join({differences.begin(), differences.end()}, "\n");
}

// The window paints only what changed: over a fight, what it keeps must be the picture painted whole after every
// frame.
TEST(Looks, APictureKeptUpToDateOverAFightIsTheWholePicture) {
  constexpr int64_t kFrames = 1200, kScreen = 540 * 960;
  HeadlessGame game;
  StartVeteranOfManyMonths(game, 40);
  for (const char* path :
       {"UpFunction/FunctionBar_Fight/Button", "Fight/NormalLevel/NormalLevelItem0", "Fight/Tip/Sure"}) {
    game.Press(path);
  }
  KeptPicture window;
  ASSERT_TRUE(window.SameAsWhole());
  for (int frame = 0; frame < kFrames; ++frame) {
    game.Wait(1.0 / 60);
    ASSERT_TRUE(window.SameAsWhole()) << "frame " << frame;
  }
  EXPECT_LT(window.painted(), kFrames * kScreen / 10) << "far more than the fight's own changes";
}

// Every node that the screen files write as a panel or a dialog, holders before what they hold.
void CollectPanels(const Node& node, std::vector<Node>& panels) {
  if (node.data().panel) panels.push_back(node);
  for (const Node& child : node.children()) CollectPanels(child, panels);
}

// The tabs of the canvas, by the path of the view that each shows.
void CollectTabs(const Node& node, std::map<std::string, std::string>& tabs) {
  for (const std::string& link : Split(node.data().tab, ",")) {
    if (!Trim(link).empty()) tabs.emplace(FindLinked(node, Trim(link)).Path(), node.Path());
  }
  for (const Node& child : node.children()) CollectTabs(child, tabs);
}

// Where the pictures of what is looked at go, when the environment names a folder.
std::optional<std::filesystem::path> ShotFolder() {
  const char* folder = std::getenv("BILUO_LOOKS_FOLDER");
  if (!folder || !*folder) return std::nullopt;
  std::filesystem::create_directories(folder);
  return folder;
}

// Draws the screen at each width into the folder, named after the view.
void TakeShots(const std::filesystem::path& folder, const std::string& view) {
  for (const float width : {kNarrowestWidth, kCanvasWidth, kWidestWidth}) {
    AtWidth(width, [&] {
      WriteFile(folder / Cat(Replace(Replace(view, "/", "~"), " ", "_"), "@", width, ".png"), CapturePng());
    });
  }
}

// The outer city's doors; the veteran is let in as its gate would let in one who meets all it asks.
constexpr std::string_view kCityDoors = "Fight/OutCity/";

// The taps that fill a view with what it shows, by the path of the view or of one that holds it. Some views are
// columns rather than panels, and are looked at as well.
const std::map<std::string, std::vector<std::string>, std::less<>> kTapsToFill = [] {
  const std::vector<std::string> guild = {"DownFunction/Role", "UpFunction/FunctionBar_Role/Button (5)"};
  const std::vector<std::string> partner = {"DownFunction/Partner"};
  const auto with = [](std::vector<std::string> taps, const std::vector<std::string>& more) {
    taps.insert(taps.end(), more.begin(), more.end());
    return taps;
  };
  const auto bag = with(partner, {"Partner/DownFunction/Bag"});
  const auto role = with(partner, {"Partner/DownFunction/Role"});
  const auto piece = with(role, {"Partner/Role/RolePanle/Equipment/Equipment_00/ButtonNoText"});
  const auto cave = with(partner, {"Partner/DownFunction/Other"});
  const auto charm = with(bag, {"Partner/Bag/TopFunction/Prop", "Partner/Bag/PropGroup/Image_0/Icon"});
  const std::string list = "Role/Gang/Content/GangList/", make = "ShowObject/Content/Make/";
  const auto city = [](const std::string& door) { return std::vector<std::string>{std::string(kCityDoors) + door}; };
  return std::map<std::string, std::vector<std::string>, std::less<>>{
      {"DragPanel", {"DragUI"}},
      {"TopPanel/RankingPanel", {"Top/RankingPanel"}},
      {"DragPanel/FsPanle", {"DragUI", "DragPanel/FightScore"}},
      {"Role", {"DownFunction/Role"}},
      {"Article", {"DownFunction/Article"}},
      {"Shop", {"DownFunction/Shop"}},
      {"Other", {"DownFunction/Other"}},
      {"Role/Activity/Node", {"DownFunction/Role", "UpFunction/FunctionBar_Role/Button (7)"}},
      {"ShowObject", {"DownFunction/Role", "Role/State/EquipmentItem2"}},
      {"ShowObject/IntensifyEquipment", {"DownFunction/Role", "Role/State/EquipmentItem2", make + "Intensify"}},
      {"ShowObject/InlayEquipment", {"DownFunction/Role", "Role/State/EquipmentItem2", make + "Inlay"}},
      {"ShowObject/InscriptionEquipment", {"DownFunction/Role", "Role/State/EquipmentItem2", make + "Inscription"}},
      {"Role/Gang", guild},
      {"Role/Gang/Member", with(guild, {list + "Member"})},
      {"Role/Gang/Member/View", with(guild, {list + "Member", "Role/Gang/Member/Viewport/Content/GangGroupItem1"})},
      {"Role/Gang/Build", with(guild, {list + "Builds"})},
      {"Role/Gang/Shop", with(guild, {list + "Shop"})},
      {"Role/Gang/Set", with(guild, {list + "Set"})},
      {"Role/Gang/Practice", with(guild, {list + "Practice"})},
      {"Role/Gang/Boss", with(guild, {list + "Boss"})},
      {"Role/Gang/Boss/RankView", with(guild, {list + "Boss", "Role/Gang/Boss/Rank"})},
      {"GangHelp", with(guild, {list + "GangHelp"})},
      {"Fight/CityPanel/Artifact", city("Artifact")},
      {"Fight/CityPanel/DuanZao", city("DuanZao")},
      {"Fight/CityPanel/Cornucopia", city("Cornucopia")},
      {"Fight/CityPanel/Dragon", city("Dragon")},
      {"Fight/CityPanel/Hof", city("Hof")},
      {"Fight/CityPanel/Baby", city("Baby")},
      {"Partner", partner},
      {"Partner/Bag", bag},
      {"Partner/Bag/PropGroup", with(bag, {"Partner/Bag/TopFunction/Prop"})},
      {"Partner/NormalPanel", with(partner, {"Partner/Fight/TopFunction/Normal"})},
      {"Partner/SelectNormalMonster",
       with(partner, {"Partner/Fight/TopFunction/Normal", "Partner/NormalPanel/NormalItem0"})},
      {"Partner/SelectCopyMonster", with(partner, {"Partner/Fight/TopFunction/Copy"})},
      {"Partner/SelectBOSSMonster", with(partner, {"Partner/Fight/TopFunction/BOSS"})},
      {"Partner/ShowItem", charm},
      {"Partner/OtherPanel/GemChange", with(charm, {"Partner/ShowItem/Use"})},
      {"Partner/Role", role},
      {"Partner/ShowEquipment", piece},
      {"Partner/EnhanceEquipment", with(piece, {"Partner/ShowEquipment/GameObject/Strong"})},
      {"Partner/GemPanel", with(piece, {"Partner/ShowEquipment/GameObject/Gem"})},
      {"Partner/Role/SkillPanel", with(role, {"Partner/Role/TopFunction/Skill"})},
      {"Partner/Role/SkillPanel/SelectSkill",
       with(role, {"Partner/Role/TopFunction/Skill", "Partner/Role/SkillPanel/SkillGroup/Button_00"})},
      {"Partner/Role/JobPanel", with(role, {"Partner/Role/TopFunction/Job"})},
      {"Partner/Role/VIPPanel", with(role, {"Partner/Role/TopFunction/VIP"})},
      {"Partner/Role/ZhuFuPanel", with(role, {"Partner/Role/TopFunction/ZhuFu"})},
      {"Partner/Other", cave},
      {"Partner/Other/LSShop", with(cave, {"Partner/Other/DongFuPanel/Shop"})},
  };
}();

// The taps for the view at that path: those of the nearest view that holds it and has some.
const std::vector<std::string>* TapsToFill(std::string path) {
  for (;;) {
    if (const auto found = kTapsToFill.find(path); found != kTapsToFill.end()) return &found->second;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return nullptr;
    path.resize(slash);
  }
}

// Back to the fight page, with the dialogs that the taps opened closed and the partner's window moved aside.
void LeaveForTheFight(HeadlessGame& game) {
  game.Dismiss();
  for (const Node& layer : LayerRoots(Canvas())) {
    if (layer.data().look->layer == Layer::Dialog) layer.Hide();
  }
  if (PartnerWindow::instance && Canvas()["Partner"].active()) PartnerWindow::instance->MoveAside();
  for (const char* city : {"Fight/CityPanel", "Fight/OutCity"}) Canvas()[city].Hide();
  game.Press("DownFunction/Fight");
  game.Dismiss();
}

TEST(Looks, EveryPanelOfALateGameWithAGuildAndAPartnerFitsEveryCanvas) {
  std::set<std::string> problems;
  HeadlessGame game;
  StartVeteranOfManyMonths(game);
  const auto folder = ShotFolder();
  std::vector<std::string> views;
  std::vector<Node> panels;
  CollectPanels(Canvas(), panels);
  for (const Node& panel : panels) views.push_back(panel.Path());
  // Panels and dialogs that no list names are found too.
  ASSERT_THAT(views, testing::IsSupersetOf({"Fight/CityPanel/WorldBoss", "Role/Gang/Boss/RankView", "StartFailed"}));
  std::map<std::string, std::string> tabs;
  CollectTabs(Canvas(), tabs);
  // The activity menu's entries open the panels of their numbers.
  for (const Node& panel : Canvas()["Role/Activity/Node"].children()) {
    if (panel.name().starts_with("Panle_")) {
      tabs.emplace(panel.Path(), Cat("Role/Activity/Main/NormalLevelItem", panel.name().substr(6)));
    }
  }
  for (const auto& [path, taps] : kTapsToFill) {
    if (!Has(views, path)) views.push_back(path);
  }
  for (const std::string& path : views) {
    SCOPED_TRACE(path);
    const auto* taps = TapsToFill(path);
    for (const std::string& tap : taps ? *taps : std::vector<std::string>{}) {
      if (tap.starts_with(kCityDoors)) OutCity::instance->EnterOutCity();
      game.Press(tap);
      game.Wait(0.5);
    }
    // A view that a tab shows is shown by its tab, when the taps have brought it within reach.
    const auto tab = tabs.find(path);
    const bool tabbed =
        tab != tabs.end() && (!taps || taps->back() != tab->second) && !WhyOutOfReach(Canvas()[tab->second]);
    if (tabbed) {
      game.Press(tab->second);
      game.Wait(0.5);
    }
    const Node panel = Canvas().TryFind(path);
    if (!panel) continue;  // gone with a list that was built again
    // As the taps that lead to it would, it is shown with the holders that hide it, each in place of the page beside
    // it; then all is put back.
    std::vector<Node> shown, hidden;
    for (Node node = panel; node && node != Canvas(); node = node.parent()) {
      if (node.active()) continue;
      shown.push_back(node);
      if (node.data().look->layer != Layer::Page) continue;
      // Views that share one place: those of a stack, or two that would take the room that is left.
      const bool stacked = node.parent().data().look->flow == Flow::Stack;
      const bool growing = node.data().look->grow.has_value();
      for (const Node& beside : node.parent().children()) {
        const NodeData& other = beside.data();
        const bool page = other.panel || stacked || (growing && other.look->grow);
        if (beside.active() && page && other.look->layer == Layer::Page) hidden.push_back(beside);
      }
    }
    for (const Node& node : hidden) node.Hide();
    for (const Node& node : std::views::reverse(shown)) node.Show();
    game.Wait(0.1);
    if (panel.data().look->layer != Layer::Tip) game.Dismiss();  // a welcome back, say
    // The hints that each tap floats up would pile up over every view; the journeys meet them as they come.
    for (const Node& layer : LayerRoots(Canvas())) {
      if (layer.data().look->layer == Layer::Toast && layer != panel) {
        for (const Node& toast : layer.children()) toast.Hide();
      }
    }
    std::set<std::string> seen;
    LookAtScreen(seen);
    for (const std::string& problem : seen) problems.insert(Cat(problem, ", with ", path));
    if (folder) TakeShots(*folder, path);
    for (const Node& node : shown) node.Hide();
    for (const Node& node : std::views::reverse(hidden)) node.Show();
    if (taps || tabbed) LeaveForTheFight(game);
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
  const auto folder = ShotFolder();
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
    if (folder) TakeShots(*folder, path);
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
