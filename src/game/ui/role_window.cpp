// The role window: its wiring and the switch between its pages.
#include "game/ui/role_window.h"

#include "engine/containers.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/activities/activitys.h"
#include "game/activities/welfare_hub_door.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/role_page.h"
#include "game/guild/gang_join.h"
#include "game/items/bag_page.h"
#include "game/items/knapsack.h"
#include "game/online/daily_reset.h"
#include "game/online/get_net_time.h"
#include "game/online/login_role.h"
#include "game/progression/attributes.h"
#include "game/progression/skill_page.h"
#include "game/progression/techniques.h"
#include "game/progression/vip_ladder.h"
#include "game/ui/drag_ui.h"
#include "game/ui/player_summary.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {
namespace {

// Each name is also the name of a node under "Role", and a name that is not listed here opens
// "State".
constexpr std::string_view kPages[] = {"State",     "TheHeart",  "Skill",    "Blessing",  "Icon", "Help",
                                       "ShowHeart", "ShowSkill", "Question", "Meridians", "Gang", "Activity"};
constexpr float kHighestTechniqueLevel = 8192;
constexpr float kGuildLevel = 130;
// 168 hours are seven days, counted from the moment the player was created.
constexpr TimeSpan kGuildOpensAfter = TimeSpan::Hours(168);
constexpr char kPromotionSetting[] = "promotionUrl";

// The details panel lies under "Role/State", so that page is made active first. The attributes are
// recalculated before UpdatePlayerInformation writes them into the panel.
void OpenDetails() {
  SelectRolePage(CurrentPlayer(), "State");
  CalculateBaseAttribute(CurrentPlayer());
  RedrawTopBar(true);
  MainScreen().UpdatePlayerInformation(true);
}

void WireCharacterSheet(const Node& root) {
  const Node sheet = root["Role/State"];
  for (int slot = 0; slot < Slot::kWithHolesCount; ++slot) {
    // The slot is captured by value, so each button keeps its own number after the loop has moved
    // on.
    sheet.button(Cat("EquipmentItem", slot)).OnClick([slot] { ShowWornEquipment(CurrentPlayer(), slot); });
  }
  root.button("Top/DetailInfo").OnClick(OpenDetails);
  sheet.button("Details").OnClick(OpenDetails);
  sheet.button("BGClick/CopyID").OnClick([] { CopyPlayerId(CurrentPlayer()); });
  sheet.button("BGClick/AttHelp").OnClick(OpenPromotion);
}

// Checks only the age of the player. The level that the tip also mentions is checked by
// SelectRolePage once the age is sufficient.
void PassGuildGate() {
  // Saves only when the draw gives 1, and before the gate, so a refused press may save too.
  if (RandomInt(0, 2) == 1) SaveGame(SaveReason::kCloudCopy);
  const DateTime now = LoginRole::instance->nowtime;
  // A player created at noon on the 1st gets in at noon on the 8th. Without a creation time the
  // count starts from now, which keeps the gate shut.
  const DateTime opens = CurrentPlayer().CreatedAt().value_or(now) + kGuildOpensAfter;
  if (now < opens) {
    ShowTip(Cat("此功能将于 ", opens.Format(kMinutePattern), " 开放并且等级需要达到130级"));
    return;
  }
  SelectRolePage(CurrentPlayer(), "Gang");
}

void WireTabs(const Node& root) {
  const auto opens = [](const Button& button, const char* page) {
    button.OnClick([page] { SelectRolePage(CurrentPlayer(), page); });
  };
  const Node bar = root["UpFunction/FunctionBar_Role"];
  opens(bar.button("Button"), "State");
  opens(bar.button("Button (1)"), "TheHeart");
  opens(bar.button("Button (2)"), "Skill");
  opens(bar.button("Button (3)"), "Blessing");
  opens(bar.button("Button (4)"), "Meridians");
  bar.button("Button (5)").OnClick(PassGuildGate);
  opens(bar.button("Button (6)"), "Help");
  bar.button("Button (7)").OnClick([] { VivazEvud::instance->Act(); });
  // These buttons belong to pages that may not have been made yet, so the wiring waits for them.
  // `[=]` copies `root` and `opens`, which are gone once this function returns.
  root["Role/Help"].WhenMade([=] { opens(root.button("Role/Help/Questions"), "Question"); });
  root["Role/Question"].WhenMade([=] { opens(root.button("Role/Question/Return"), "Help"); });
}

void WireBlessingPage(const Node& page) {
  page.button("ViewIcon").OnClick(ShowIconList);
  page.button("VIPView").OnClick([] { MainScreen().ViewVIP(-1); });
  page.button("DayGift").OnClick([] { DayGift(CurrentPlayer()); });
  page.button("Sign").OnClick([] { MainScreen().SignButton(); });
  page.button("QQ").OnClick([] { VivazEvud::instance->AddGroup(); });
  page.button("NewActive/Button").OnClick(OpenWelfareHub);
}

void TurnVipPage(int step) {
  Player& player = CurrentPlayer();
  // At either end the clamp keeps the page where it is, and the viewer is just drawn again.
  player.cvip = std::clamp(player.cvip + step, 0, kLastVipPage);
  ShowVipViewer(player, -1);
}

void WireVipViewer(const Node& viewer) {
  viewer.button("VIPViewUp").OnClick([] { TurnVipPage(1); });
  viewer.button("VIPViewDown").OnClick([] { TurnVipPage(-1); });
  viewer.button("VIPClose").OnClick([viewer] { viewer.Hide(); });
  viewer.button("VIPGift").OnClick([] { ClaimVipGift(CurrentPlayer(), true); });
}

void FillTechniqueList(const Node& list, const Player& player) {
  for (int index = 0; index < Player::kHeartCount; ++index) {
    // Techniques count from 1 and the list's buttons from 0: "HeartItem (0)" shows heart(1).
    const Heart& technique = player.heart(index + 1);
    const Button button = list.button(Cat("HeartItem (", index, ")"));
    // A technique not in use keeps its label but cannot be pressed.
    button.SetInteractable(technique.use);
    button.text("Text").Set(
        Cat(technique.nickName, " Lv.", technique.currentLevel,
            technique.currentLevel == kHighestTechniqueLevel ? "<color=red> (已满级)</color>" : ""));
  }
}

void FillBlessingPage(const Node& root, Player& player) {
  const Node page = root["Role/Blessing"];
  const ItemPtr jade = Bag().FindItem("古兰玉");
  // Without the item in the bag the summary is given a count of 0 and leaves out its line.
  page.text("State").Set(BlessingSummary(player, LoginRole::instance->nowtime, jade ? jade->count : 0));
  page.text("Sign").Set(GetNetTime::SignedInToday() ? "已签到" : "签到");
  // The viewer hangs under the root rather than under this page, so switching pages does not close
  // it; a viewer left open has to be hidden here.
  root["VIPViewPanel"].Hide();
  page["IconList"].Hide();
  page["ViewIcon"].SetActive(!player.log.iconlist.empty());
}

// Features show the role window's pages through core.
[[maybe_unused]] const bool kRolePagesInstalled = (SetRolePageSwitch(&SelectRolePage), true);

}  // namespace

// Wires the window once the main screen has its root node. Handlers wired in this file that need a
// player ask CurrentPlayer() at each click and do not hold on to `player`.
void RegisterRoleWindow(Player& player) {
  const Node root = MainScreen().tran;
  DragUI::instance->Restore();
  SetArticleAllowance(player);
  WireCharacterSheet(root);
  WireTabs(root);
  player.InitArt();
  player.CountMaxExp();
  player.addgr = KeyValues().GetInt("SetAddGroup");
  WireBlessingPage(root["Role/Blessing"]);
  WireVipViewer(root["VIPViewPanel"]);
  WireExtendedLadder(player);
}

// Shows one page, hides the rest, and then fills the page if it has a branch below; the others are
// only shown. "State" gets no text here: UpdatePlayerInformation writes it.
void SelectRolePage(Player& player, const std::string& asked) {
  const Node root = MainScreen().tran;
  const std::string page = Has(kPages, asked) ? asked : "State";
  for (const std::string_view name : kPages) root["Role"][name].SetActive(name == page);
  MainScreen().ShowBackground(page == "State");

  if (page == "TheHeart") {
    FillTechniqueList(root["Role/TheHeart"], player);
  } else if (page == "Skill") {
    UpdateSkillPage();
  } else if (page == "Gang") {
    // The page is already visible at this point. Below level 130 the player sees it with the tip,
    // and the guild window is not asked to refresh.
    player.level < kGuildLevel ? void(ShowTip("130级才能加入帮派")) : GuildWindow().IsJoin();
  } else if (page == "Activity") {
    // The time is requested before the activities are set up.
    LoginRole::instance->GetTime(LoginRole::kFetchTimeNow);
    Activitys::instance->Init();
  } else if (page == "Question") {
    RegisterQuestions();
  } else if (page == "Help") {
    SelectHelpPage(1);
  } else if (page == "Blessing") {
    FillBlessingPage(root, player);
  }
}

void ShowWornEquipment(BasePlayer& player, int slot) {
  // The range test must come first, as operator[] does not check the slot. A slot out of range and
  // an empty one get the same tip.
  if (!HasIndex(player.equipmentlist, slot) || !player.equipmentlist[slot].use) {
    ShowTip("当前部位还没有装备");
    return;
  }
  BagView().ShowEquipment(true, player.equipmentlist[slot].Handle(), nullptr, ItemState::OnBody);
}

void ShowIconList() { MainScreen().tran["Role/Blessing/IconList"].Show(); }

void CopyPlayerId(const BasePlayer& player) {
  UIManager::Copy(player.id);
  ShowRollTip("ID已经复制到剪切板");
}

// The address comes from the settings, so it can change without a change to the code.
void OpenPromotion() { VivazEvud::OpenURL(CurrentSettings().Get(kPromotionSetting)); }

}  // namespace biluo
