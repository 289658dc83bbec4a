/*
 * Turns a player's errands into presses on named interface paths. Most presses go through Tap,
 * which spends a tap's time, clears the way and then presses; the openers build on it to reach a
 * page, tab, stage or guild window from wherever the last errand ended. Outcomes are read from the
 * player's records, item counts, the tip's text or the windows that are shown. A tip lasts only
 * until the next ClearWay, and so until the next Tap, which is why methods read or answer it
 * before they tap again.
 */
#include "game/pace/hands.h"

#include <span>

#include "engine/containers.h"
#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/battle/stages.h"
#include "game/battle/start_battle.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/records/player.h"
#include "game/guild/gang_join.h"
#include "game/guild/guild_boss.h"
#include "game/guild/guild_document.h"

namespace biluo {
namespace {

constexpr double kSecondsPerTap = 1;
constexpr double kLongestFightSeconds = 1200;
// Position 29 in a list, counted from 0, is item 5 of page 2.
constexpr int kStagesPerPage = 12;
constexpr int kNineStars = 8;
constexpr char kTowerTab[] = "Button (6)", kGuildTab[] = "Button (5)", kActivityTab[] = "Button (7)";
constexpr int kDuskActivity = 15;
constexpr int kMerchantRows = 12;
constexpr double kBossReplaySeconds = 120;  // longer than the replay of a boss fight's rounds
constexpr double kSecondsForAReply = 1;
constexpr double kTowerSweepSeconds = 3;   // longer than a sweep of the tower takes
constexpr double kGuildWriteSeconds = 3;   // longer than a read and a write of the guild's document take
constexpr char kSmallestDonation[] = "3";  // 30兆
constexpr char kCardWindow[] = "TopPanel/OpenWindowInput";

// By map type, from 1.
constexpr std::pair<const char*, const char*> kStageTabs[] = {{"Fight/NormalLevel", "Button"},
                                                              {"Fight/Copy", "Button (1)"},
                                                              {"Fight/Fam", "Button (2)"},
                                                              {"Fight/BOSS", "Button (3)"}};
// By an item's `bigtype`, from 2. The bag and the shop name theirs alike.
constexpr const char* kItemTabs[] = {"Prop", "Gemstone", "Pet", "Material", "Book", "Other"};

// A stage without a record counts as 0, so a first win shows as a rise like any later one.
float Wins(const Map& stage) {
  const LogCopy* record = FindRecord(CurrentPlayer(), stage.id);
  return record ? record->addcount : 0;
}

}  // namespace

// Presses through the game directly, since Tap calls this method and would recurse. The second
// Dismiss closes whatever joining the sect brings up. The choice of sect is fixed.
void Hands::ClearWay() {
  game_.Dismiss();
  if (!Shown("SelectArt")) return;
  game_.Press("SelectArt/SelectArt/Water");
  game_.Press("SelectArt/SureJoin/Sure");
  game_.Dismiss();
}

// The time passes before the way is cleared, so a tip that comes up meanwhile is closed too. A tip
// that the press itself raises stays open for the caller to read.
void Hands::Tap(const std::string& path) {
  game_.Sleep(kSecondsPerTap);
  ClearWay();
  game_.Press(path);
}

// The sweep window opens from the stage window, so it is closed first. A page that already shows
// is not tapped again and keeps its state, such as an open list.
void Hands::OpenPage(const std::string& page) {
  if (Shown("Fight/ClearUp")) Tap("Fight/ClearUp/Close");
  if (Shown("Fight/Tip")) Tap("Fight/Tip/Close");
  if (!Shown(page)) Tap("DownFunction/" + page);
}

// The last ClearWay drops any tip that the tab raises. A caller that needs that tip has to tap the
// tab itself, as OpenTower does.
void Hands::OpenTab(const std::string& page, const std::string& tab) {
  OpenPage(page);
  Tap(Cat("UpFunction/FunctionBar_", page, "/", tab));
  ClearWay();
}

// `mapType` runs from 1 to 4. Returns the path of the opened list, on which callers build the
// paths of its buttons.
std::string Hands::OpenStageList(int mapType) {
  const auto& [list, tab] = kStageTabs[mapType - 1];
  OpenPage("Fight");
  // The lists share their page number, which only closing one resets.
  for (const auto& [other, otherTab] : kStageTabs) {
    if (other != list && Shown(other)) Tap(Cat(other, "/Return"));
  }
  OpenTab("Fight", tab);
  return list;
}

void Hands::OpenStage(const Map& stage) {
  const std::string list = OpenStageList(stage.maptype);
  const std::vector<Map*> listed = ListedStages(Tables().map, CurrentPlayer(), stage.maptype);
  // Compares addresses, so `stage` must be the tables' own entry. A copy would not be found, and
  // the position would be the list's length.
  const int position = ToInt(std::ranges::find(listed, &stage) - listed.begin());
  // A reference, so that the loop sees the page change with each tap.
  const int& page = StartBattle::instance->page;
  while (page != position / kStagesPerPage) Tap(list + (page < position / kStagesPerPage ? "/Down" : "/Up"));
  Tap(Cat(list, "/NormalLevelItem", position % kStagesPerPage));
}

// A win is a rise of the stage's win count, read before the fight; a defeat is known only by its
// tip. Being refused entry or outlasting the time limit throws, so false always means a lost
// fight.
bool Hands::Challenge(const Map& stage) {
  const float before = Wins(stage);
  const auto won = [&] { return Wins(stage) > before; };
  OpenStage(stage);
  Tap("Fight/Tip/Sure");
  if (!Shown("Fight/BGClick")) throw std::runtime_error(Cat("cannot enter ", stage.nickName, ": ", game_.Tip()));
  if (!game_.WaitUntil([&] { return won() || Contains(game_.Tip(), "挑战失败"); }, kLongestFightSeconds)) {
    throw std::runtime_error(Cat("the fight in ", stage.nickName, " does not end"));
  }
  Tap("Fight/BGClick/Return");
  return won();
}

void Hands::OneKey(int mapType) {
  Tap(OpenStageList(mapType) + "/OneKey");
  game_.Wait(kSecondsPerTap);
}

// Leaves the sweep window open for ConfirmSweep. The energy is what remains of the window's
// sentence: "预计每场战斗消耗12点精力" becomes "12" and gives 12.
float Hands::OfferSweep(const Map& field) {
  OpenStage(field);
  Tap("Fight/Tip/MoppingUp");
  if (!Shown("Fight/ClearUp")) return 0;
  return ParseFloat(Replace(Replace(game_.TextAt("Fight/ClearUp/Text"), "预计每场战斗消耗", ""), "点精力", "")).value();
}

// Relies on the window that OfferSweep left open, so nothing may open a page in between: OpenPage
// would close it. The way is cleared here because typing, unlike Tap, does not do it.
void Hands::ConfirmSweep(int fights) {
  ClearWay();
  game_.Type("Fight/ClearUp/InputField", Cat(fights));
  Tap("Fight/ClearUp/Sure");
  game_.Wait(kSecondsPerTap / 2);
}

void Hands::OpenTower() {
  OpenStageList(MapType::NormalLevel);
  // Tapped without OpenTab, whose ClearWay would close the offer before it could be answered.
  Tap(Cat("UpFunction/FunctionBar_Fight/", kTowerTab));
  // The tab may offer a sweep first.
  if (Contains(game_.Tip(), "扫荡模式")) game_.Press("@tip/Return");
}

void Hands::ClimbTower() {
  OpenTower();
  if (!Shown("Fight/OutField")) return;
  Tap("Fight/OutField/Rush");
  Tap("Fight/OutField/AutoQuick");
  if (Contains(game_.Tip(), "自动扫荡")) game_.Press("@tip/Return");
  // Ends once a whole wait brings no new floor. From floor 40, a sweep to 43 takes two waits: one
  // that finds 43 and one that finds it unchanged. The -1 makes sure of the first wait, and a wait
  // shorter than a sweep would end the climb early.
  for (int floor = -1; floor != CurrentPlayer().sky;) {
    floor = CurrentPlayer().sky;
    game_.Wait(kTowerSweepSeconds);
  }
  Tap("Fight/OutField/Return");
}

// `inCity` must close the panels that it opens, so that the exit can be pressed after it. The
// result tells only whether the gate let the player in, not whether anything was achieved there.
bool Hands::InOuterCity(const std::function<void()>& inCity) {
  OpenTower();
  if (!Shown("Fight/OutField")) return false;
  Tap("Fight/OutField/Enter");
  const bool entered = Shown("Fight/OutCity");
  if (entered) {
    inCity();
    Tap("Fight/OutCity/Exit");
  }
  Tap("Fight/OutField/Return");
  return entered;
}

bool Hands::ForgeGodPieces() {
  return InOuterCity([this] {
    Tap("Fight/OutCity/DuanZao");
    Tap("Fight/CityPanel/DuanZao/Equipment");
    for (int slot = 0; slot < Slot::kMainCount; ++slot) {
      Tap(Cat("Fight/CityPanel/DuanZao/EquipmentPanel/Slot (", slot, ")"));
      // Only the question about an upgrade is answered. Any other tip is closed by the next tap,
      // and the loop goes on with the next slot.
      if (Contains(game_.Tip(), "升级为")) game_.Press("@tip/Return");
    }
    Tap("Fight/CityPanel/DuanZao/EquipmentPanel/Return");
    Tap("Fight/CityPanel/DuanZao/Return");
  });
}

// Returns at once when no replay shows, so callers may use it after a refused attack too.
void Hands::WatchBossFight() {
  if (!Shown("NewLog")) return;
  game_.Wait(kBossReplaySeconds);
  Tap("NewLog/Return");
}

bool Hands::FightCityBoss() {
  return InOuterCity([this] {
    Tap("Fight/OutCity/WorldBoss");
    Tap("Fight/CityPanel/WorldBoss/Fight");
    game_.Wait(kSecondsForAReply);
    WatchBossFight();
    ClearWay();
    if (Shown("Fight/CityPanel/WorldBoss")) Tap("Fight/CityPanel/WorldBoss/Return");
  });
}

// Closes what earlier guild errands left open, such as the boss window after ClaimGuildBoss. The
// wait lets the guild's data arrive before the tips are cleared and the windows checked.
void Hands::OpenGuild() {
  if (Shown("Role/Gang/Build")) Tap("Role/Gang/Build/Return");
  if (Shown("Role/Gang/Boss/Boss")) Tap("Role/Gang/Boss/Boss/Return");
  OpenTab("Role", kGuildTab);
  game_.Wait(kSecondsForAReply);
  ClearWay();
  for (const char* page : {"Build", "Boss", "Set", "Shop"}) {
    if (Shown(Cat("Role/Gang/", page))) Tap(Cat("Role/Gang/", page, "/Return"));
  }
}

bool Hands::JoinGuild() {
  OpenGuild();
  if (Shown("Role/Gang/Content/GangList/Join")) {
    Tap("Role/Gang/Content/GangList/Join");
    game_.Wait(kSecondsForAReply);
  }
  ClearWay();
  // Read from the character and not from the button, so someone who was already a member gets true
  // as well.
  return Length(CurrentPlayer().gang) > 0;
}

bool Hands::DonateToGuild() {
  OpenGuild();
  Tap("Role/Gang/Content/GangList/Builds");
  Tap("Role/Gang/Build/Buildings/Gold");
  const float gold = CurrentPlayer().gold;
  if (Shown("Role/Gang/Build/Donate")) {
    Tap("Role/Gang/Build/Donate");
    if (Shown("Role/Gang/Build/DonatePanel")) Tap(Cat("Role/Gang/Build/DonatePanel/", kSmallestDonation));
    if (Contains(game_.Tip(), "放入帮会金库")) game_.Press("@tip/Return");
    game_.Wait(kGuildWriteSeconds);
    ClearWay();
  }
  Tap("Role/Gang/Build/Return");
  // Only a fall in gold counts as a donation. With no donate button on show, the gold stays the
  // same and the result is false.
  return CurrentPlayer().gold < gold;
}

void Hands::RaiseBuilding(const std::string& building) {
  OpenGuild();
  Tap("Role/Gang/Content/GangList/Builds");
  Tap("Role/Gang/Build/Buildings/" + building);
  Tap("Role/Gang/Build/Upgrade");
  game_.Wait(kGuildWriteSeconds);
  ClearWay();
  if (Shown("Role/Gang/Build")) Tap("Role/Gang/Build/Return");
}

void Hands::RaiseTreasury() {
  for (const char* building : {"Level", "Gold"}) RaiseBuilding(building);
}

bool Hands::OpenGuildBoss(int level) {
  OpenGuild();
  Tap("Role/Gang/Content/GangList/Set");
  ClearWay();
  game_.Type("Role/Gang/Set/BossLV/InputField", Cat(level));
  game_.Wait(kSecondsForAReply);
  if (Contains(game_.Tip(), "是否确认开启")) game_.Press("@tip/Return");
  game_.Wait(kGuildWriteSeconds);
  // Must be read before ClearWay, which closes the tip.
  const bool opened = Contains(game_.Tip(), "开启成功");
  ClearWay();
  if (Shown("Role/Gang/Set")) Tap("Role/Gang/Set/Return");
  return opened;
}

bool Hands::FightGuildBoss() {
  OpenGuild();
  Tap("Role/Gang/Content/GangList/Boss");
  if (!Shown("Role/Gang/Boss/Button") || !game_.Find("Role/Gang/Boss/Button").button().interactable()) {
    Tap("Role/Gang/Boss/Return");
    return false;
  }
  Tap("Role/Gang/Boss/Button");
  // The way back shows at every ending, a refusal's too.
  if (game_.WaitUntil([this] { return Shown("Role/Gang/Boss/Boss/Return"); }, kGuildWriteSeconds)) {
    // After a refusal the way back may show without a fight, and then there is no replay to wait
    // for.
    if (Shown("Role/Gang/Boss/Boss")) game_.Wait(kBossReplaySeconds);
    Tap("Role/Gang/Boss/Boss/Return");
    game_.Wait(kSecondsForAReply);
  }
  ClearWay();
  // The guild's own entry for the player decides, not the replay. Without a guild or an entry the
  // result is false.
  const auto& gang = GuildWindow().gang;
  const GangGroup* own = gang ? FindMember(*gang, CurrentPlayer().id) : nullptr;
  return own && AttackedToday(*own, game_.Clock());
}

bool Hands::ClaimGuildBoss() {
  OpenGuild();
  Tap("Role/Gang/Content/GangList/Boss");
  Tap("Role/Gang/Boss/GetReward");
  game_.Wait(kSecondsForAReply);
  const bool paid = Contains(game_.Tip(), "你获得了");
  ClearWay();
  return paid;
}

void Hands::BuyFromGuildShop(int good) {
  OpenGuild();
  Tap("Role/Gang/Content/GangList/Shop");
  // The shop can stay shut, as it does after a boss reward is claimed until the next launch.
  if (Shown("Role/Gang/Shop")) {
    Tap(Cat("Role/Gang/Shop/GemItem", good));
    if (Contains(game_.Tip(), "是否要兑换")) game_.Press("@tip/Return");
    ClearWay();
  }
  if (Shown("Role/Gang/Shop")) Tap("Role/Gang/Shop/Return");
}

// The menu's entries are checked only after the wait for its reply. On true, the activity's panel
// has had time to load and the caller can look for its buttons.
bool Hands::OpenActivity(int number) {
  OpenTab("Role", kActivityTab);
  game_.Wait(kSecondsForAReply);
  ClearWay();
  const std::string entry = Cat("Role/Activity/Main/NormalLevelItem", number);
  if (!Shown(entry)) return false;
  Tap(entry);
  game_.Wait(kSecondsForAReply);
  return true;
}

void Hands::ClaimActivity(int number, const std::string& button) {
  if (!OpenActivity(number)) return;
  const std::string path = Cat("Role/Activity/Node/Panle_", number, "/", button);
  if (Shown(path) && game_.Find(path).button().interactable()) Tap(path);
  ClearWay();
}

bool Hands::FightDuskBoss() {
  const std::string panel = Cat("Role/Activity/Node/Panle_", kDuskActivity);
  if (!OpenActivity(kDuskActivity) || !Shown(panel) || !game_.Find(panel + "/JoinFight").button().interactable())
    return false;
  Tap(panel + "/JoinFight");
  game_.Wait(kSecondsForAReply);
  // Noted before WatchBossFight, which leaves the replay and so hides this sign of a fight.
  const bool fought = Shown("NewLog");
  WatchBossFight();
  ClearWay();
  return fought;
}

bool Hands::ClaimDuskBoss() {
  const std::string panel = Cat("Role/Activity/Node/Panle_", kDuskActivity);
  if (!OpenActivity(kDuskActivity) || !Shown(panel)) return false;
  Tap(panel + "/GetReward");
  game_.Wait(kSecondsForAReply);
  const bool paid = Contains(game_.Tip(), "你获得了");
  ClearWay();
  return paid;
}

void Hands::SignIn() {
  Tap("Top/SettingPanel");
  Tap("TopPanel/SettingPanel/Sign");
  game_.Wait(5);
  if (Shown("TopPanel/RankingPanel")) Tap("TopPanel/RankingPanel/Return");
  Tap("TopPanel/SettingPanel/Return");
}

void Hands::ClaimDayGift() {
  OpenTab("Role", "Button (3)");
  Tap("Role/Blessing/DayGift");
}

void Hands::Eat() {
  OpenPage("Fight");
  Tap("DragUI");
  Tap("DragPanel/QuickEat");
  if (Contains(game_.Tip(), "可恢复")) game_.Press("@tip/Return");
  Tap("DragPanel/Return");
}

void Hands::OpenGridItem(const std::string& page, const std::string& item) {
  // `bigtype` 2 gives the first tab, "Prop", and 7 the last, "Other".
  OpenTab(page, kItemTabs[ToInt(Tables().FindTemplate(item)->bigtype) - 2]);
  // Pages down until the name matches exactly, and finding it is the loop's only exit. The item
  // must therefore be listed; Use makes sure of that by checking the count first.
  for (;; Tap(page + "/Down")) {
    for (const Node& cell : game_.Find(page + "/Viewport/Content").children()) {
      if (cell.active() && PlainText(cell.text("Text").value()) == item) return Tap(cell.Path());
    }
  }
}

void Hands::ActOnItem(int64_t count) {
  game_.Type("ShowObject/Content/InputField", Cat(count));
  Tap("ShowObject/Content/Use");
  // The window may stay open after use, for instance when some of the item is left, and would
  // cover the page.
  if (Shown("ShowObject")) Tap("ShowObject/Content/Close");
}

void Hands::Use(const std::string& item, int64_t count) {
  if (game_.Count(item) == 0) return;
  OpenGridItem("Article", item);
  ActOnItem(count);
}

void Hands::Buy(const std::string& item, int64_t count) {
  OpenGridItem("Shop", item);
  ActOnItem(count);
}

void Hands::WearBest() {
  OpenTab("Article", "Equipment");
  Tap("Article/Orderby/ShopItem (6)");
}

void Hands::SellSparePieces() {
  OpenTab("Other", "Make");
  game_.Choose("Other/Make/ClearEquipment/Dropdown", kNineStars);
  Tap("Other/Make/ClearEquipment");
}

void Hands::MakePieces(int slot, int clothGrade, int count) {
  OpenTab("Other", "Make");
  game_.Choose("Other/Make/Type", static_cast<float>(slot));
  // Grades count from 1 and the dropdown's options from 0, so grade 3 picks option 2.
  game_.Choose("Other/Make/Material", static_cast<float>(clothGrade - 1));
  for (; count > 0; --count) Tap("Other/Make/Make");
}

bool Hands::ExchangeGodPiece(int slot) {
  OpenTab("Other", "Make");
  Tap("Other/Make/GodEquipment");
  const std::string entry = Cat("Other/Make/SelectEquipment/GemItem", slot);
  if (!Shown(entry) || !game_.Find(entry).button().interactable()) return false;
  // The exchange is paid in 玄星石, so a lower count afterwards proves that it went through.
  const int64_t before = game_.Count("玄星石");
  Tap(entry);
  if (Contains(game_.Tip(), "是否要兑换")) game_.Press("@tip/Return");
  ClearWay();
  return game_.Count("玄星石") < before;
}

// Each press answers the event's question, which then comes up again for the next step. With
// blessings of 3, 5 and 4 and `upTo` 5, it goes on until the 3 has become 5. When the stones run
// out, another tip replaces the question and ends the loop.
void Hands::RaiseBlessings(int upTo) {
  const auto lowest = [] {
    const auto pieces = std::span(CurrentPlayer().equipmentlist).first(Slot::kMainCount);
    return std::ranges::min_element(pieces, {}, &Equipment::organ)->organ;
  };
  if (lowest() >= upTo || !TakeEvent("QuickOrgan")) return;
  while (Contains(game_.Tip(), "一键升级神佑") && lowest() < upTo) {
    game_.Sleep(kSecondsPerTap);
    // Not a Tap, whose ClearWay would close the very question to be answered. The Sleep above
    // spends the tap's time instead.
    game_.Press("@tip/Return");
  }
  ClearWay();
}

void Hands::WearGodPieces() {
  OpenTab("Article", "Equipment");
  // Wearing a piece changes the bag, so the cells are fetched anew after each one. The loop ends
  // with a pass that finds no name containing "の"; each wearing must therefore take one such piece
  // out of the bag.
  for (bool worn = true; worn;) {
    worn = false;
    for (const Node& cell : game_.Find("Article/Viewport/Content").children()) {
      if (!cell.active() || !Contains(PlainText(cell.text("Text").value()), "の")) continue;
      Tap(cell.Path());
      Tap("ShowObject/Content/Use");
      if (Shown("ShowObject")) Tap("ShowObject/Content/Close");
      ClearWay();
      worn = true;
      break;
    }
  }
}

void Hands::RaiseTechnique(int number) {
  if (!Shown("Role/TheHeart")) OpenTab("Role", "Button (1)");
  // Techniques count from 1 and their items from 0: number 3 is item 2.
  Tap(Cat("Role/TheHeart/HeartItem (", number - 1, ")"));
  Tap("Role/ShowHeart/10");
  Tap("Role/ShowHeart/Learn");
  Tap("Role/ShowHeart/Return");
}

void Hands::EquipSkill(int slot, int position) {
  OpenTab("Role", "Button (2)");
  // Slots count from 0 here and from 1 on the screen, while `position` is used as it stands.
  Tap(Cat("Role/Skill/Skill", slot + 1));
  Tap(Cat("Role/Skill/SkillList/Skill", position));
  Tap("Role/ShowSkill/Selection");
}

bool Hands::ExchangeWithStoneMerchant(const std::string& item) {
  if (!TakeEvent("MagicShopMan") || !Shown("Other/Event/ShopMan")) return false;
  const int64_t before = game_.Count(item);
  Tap("Other/Event/ShopMan/One");
  for (int index = 0; index < kMerchantRows; ++index) {
    const std::string row = Cat("Other/Event/ShopMan/Item", index);
    // A row names its item among other text, so containing the name is enough. Only the first row
    // that matches is tried.
    if (!Shown(row) || !Contains(PlainText(game_.TextAt(row)), item)) continue;
    Tap(row);
    if (Contains(game_.Tip(), "是否要兑换")) game_.Press("@tip/Return");
    break;
  }
  ClearWay();
  if (Shown("Other/Event/ShopMan")) Tap("Other/Event/ShopMan/Return");
  return game_.Count(item) > before;
}

// Leaves the entry's tip open on return, since RaiseBlessings answers it.
bool Hands::TakeEvent(const std::string& entry) {
  OpenTab("Other", "Event");
  if (!Shown("Other/Event/" + entry)) return false;
  Tap("Other/Event/" + entry);
  return true;
}

bool Hands::RecycleCards(const std::string& button, int64_t count) {
  OpenTab("Other", "Fix");
  Tap("Other/Fix/" + button);
  ClearWay();
  if (!Shown(kCardWindow)) return false;
  game_.Type(Cat(kCardWindow, "/InputField"), Cat(count));
  Tap(Cat(kCardWindow, "/Sure"));
  // A sale closes the window and a refusal leaves it open, as when 13 cards are asked for and the
  // bag holds 12. The window must then be closed by hand.
  const bool sold = !Shown(kCardWindow);
  ClearWay();
  if (!sold) Tap(Cat(kCardWindow, "/Return"));
  return sold;
}

void Hands::FeedPet() {
  OpenTab("Other", "Pet");
  Tap("Other/Pet/GameObject/Button");
  Tap("Other/Pet/PetPeiYang/Button (5)");
  if (Contains(game_.Tip(), "宠物升级")) game_.Press("@tip/Return");
  ClearWay();
}

}  // namespace biluo
