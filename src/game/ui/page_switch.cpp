// The bottom bar and the switch between the five pages.
#include "engine/containers.h"
#include "engine/random.h"
#include "engine/rich_text.h"
#include "engine/strings.h"
#include "game/battle/start_battle.h"
#include "game/cave/other.h"
#include "game/core/current_player.h"
#include "game/core/game_config.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/guild/gang_join.h"
#include "game/guild/guild_document.h"
#include "game/items/bag_page.h"
#include "game/items/item_grid.h"
#include "game/items/knapsack.h"
#include "game/items/shop.h"
#include "game/online/login_role.h"
#include "game/online/music.h"
#include "game/partner/active_partner.h"
#include "game/progression/attributes.h"
#include "game/ui/role_window.h"
#include "game/ui/ui_manager.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {
namespace {

// Each name is also a node name: the page itself, and its upper bar after
// "UpFunction/FunctionBar_". A rename here has to be matched in the scene.
constexpr std::string_view kPages[] = {"Fight", "Role", "Article", "Shop", "Other"};
constexpr int kCaveLevel = 50, kPartnerLevel = 70, kRealmGateLevel = 300;
constexpr int kQuickFightSpeed = 10;
constexpr char kRealmGate[] = "Fight/BigLog/Soar", kRealmExit[] = "Fight/BigLog/SoarOut";

// The hints for the battle log; repeats weigh the draw.
constexpr char kWelcome[] = "欢迎回来~";
// A phone's hint; on the desktop its place is a welcome, so that the other hints are drawn as often.
constexpr char kLostPhone[] = "手机丢失或者卸载游戏都可以通过id找回~";
constexpr const char* lh[] = {kWelcome,
                              kWelcome,
                              "轻松挂机，慢慢修行~",
                              kWelcome,
                              kWelcome,
                              kWelcome,
                              "有任何问题都可以找群主解决~",
                              kWelcome,
                              kWelcome,
                              "遇到不正常的情况（bug）可以反馈给群主领取奖励~",
                              kWelcome,
                              "坚持修行，终成大道~",
                              kWelcome,
                              kWelcome,
                              kWelcome,
                              kWelcome,
                              kWelcome,
                              kWelcome,
                              kWelcome,
                              kWelcome,
                              kWelcome,
                              kWelcome,
                              kWelcome,
                              kWelcome,
                              kWelcome,
                              "多和群里玩家交流可以避免踩坑~",
                              "多看攻略哦~",
                              kWelcome,
                              "签到第31天会获得3000的vip积分~",
                              "签到第61天会获得5000的vip积分~",
                              "签到第91天会获得10000的vip积分~",
                              "签到第91天以上每30天会获得10000vip积分~",
                              "如果vip升级了可以在祝福界面右下角的vip处领取vip礼包~",
                              kWelcome,
                              kWelcome,
                              "更新游戏正确的方法是覆盖安装~",
                              "所有食物单个数量不要超过5000",
                              "云存档可以把你的存档放到服务器~",
                              kLostPhone,
                              "点击头像，右下角，可以复制自己的id~"};

// Developer mode is told of a gate, and let through.
bool PassesGate(int level, std::string_view feature) {
  // The level itself is enough: with 50 for the cave, level 50 passes quietly, while level 49 is
  // shown "50级开放洞府".
  if (CurrentPlayer().level >= static_cast<float>(level)) return true;
  ShowTip(Cat(level, "级开放", feature));
  return VivazEvud::EditorVersion();
}

void PaintStageTabs(const Node& root, const std::string& picture) {
  for (const char* tab : {"Button", "Button (1)", "Button (2)", "Button (3)"}) {
    root["UpFunction/FunctionBar_Fight"].image(tab).SetPicture(picture);
  }
}

// Brings the fight page's tabs and gate in line with soarState. With any state but 1 only the tabs
// are repainted; whether the gate is shown is then settled by OpenFightPage.
void ShowWhichRealm(const Node& root) {
  if (CurrentPlayer().mo.soarState != 1) return PaintStageTabs(root, "Picture/blue");
  PaintStageTabs(root, "Picture/yellow2");
  root[kRealmGate].Hide();
  root[kRealmExit].Show();
  // `root` is copied into the handler, since the reference given to this function may be gone by
  // the time of the click. The handler undoes by hand what the lines above did, so a change to one
  // needs the same change in the other.
  root.button(kRealmExit).OnClick([root] {
    CurrentPlayer().mo.soarState = 0;
    root[kRealmGate].Show();
    root[kRealmExit].Hide();
    PaintStageTabs(root, "Picture/blue");
  });
}

// Shows the chosen page and its upper bar and hides the others. During a hang-up battle the fight
// page is left as it is, so that it stays active behind the page chosen.
void ShowOnly(const Node& root, std::string_view chosen) {
  for (const std::string_view page : kPages) {
    root[Cat("UpFunction/FunctionBar_", page)].SetActive(page == chosen);
    if (page != "Fight" || !StartBattle::instance->hangup) root[page].SetActive(page == chosen);
  }
  // Read after the loop, when the fight page's state is settled. If Shop is chosen during a
  // hang-up battle, Fight is still active and gets covered; without the battle the loop has just
  // hidden it and no cover is needed.
  root["FightCover"].SetActive(chosen != "Fight" && root["Fight"].active());
}

void OpenFightPage(UIManager& screen) {
  const Player& player = CurrentPlayer();
  // The gate is offered from level 300 on, and only in state 0. In state 1 ShowWhichRealm shows
  // the exit instead.
  screen.tran[kRealmGate].SetActive(player.level >= kRealmGateLevel && player.mo.soarState == 0);
  if (StartBattle::instance->hangup) screen.tran["Fight/BGClick"].Show();
  screen.tran["Fight/BigLog"].Show();
  // Both bounds lie within the table, so the index is valid whether or not the upper one can be
  // drawn.
  const char* hint = lh[RandomInt(1, SizeOf(lh) - 1)];
  // This compares pointers, not texts. It works because the table holds the address of kLostPhone
  // itself, so the table must go on naming the constant rather than repeat its words.
  if (hint == kLostPhone && !GameConfig::isPhone()) hint = kWelcome;
  screen.Start(AdjustmentLog(Colored("red", hint)));
}

}  // namespace

// Opens the fight page first, then wires the bar. Four pages open freely, Other asks for its
// level, and Partner opens a window without going through the page switch.
void UIManager::RegisterDownFunction() {
  SelectDownFuction("Fight");
  const Node bar = tran["DownFunction"];
  for (const char* page : {"Fight", "Role", "Article", "Shop"}) {
    bar.button(page).OnClick([this, page] { SelectDownFuction(page); });
  }
  bar.button("Other").OnClick([this] {
    if (PassesGate(kCaveLevel, "洞府")) SelectDownFuction("Other");
  });
  bar.button("Partner").OnClick([this] {
    // The speed goes back to normal before the gate is tried, so a refused press slows a quick
    // fight as well.
    SetTime(1);
    if (!PassesGate(kPartnerLevel, "伙伴")) return;
    tran["ShowObject"].Hide();
    OpenPartnerWindow();
  });
  // The partner's head window copies the account's id, which the partner window speaks of.
  tran.button("Partner/HeadBG/ID").OnClick([] {
    Copy(Cat(LoginRole::instance->pdd.roleId));
    ShowTip("你的ID已经复制到剪切板，请不要随意告诉他人，有盗号风险");
  });
}

// Runs in three stages: work common to all pages, the switch of nodes, then the chosen page's own
// opening. Several later steps read what earlier ones set, so the order matters.
void UIManager::SelectDownFuction(const std::string& asked) {
  Player& player = CurrentPlayer();
  tran["Activity"].Hide();
  ShowWhichRealm(tran);
  MusicPlayer::instance->Play("Normal");
  // exchange stores the new name and returns the old one, so the time is fetched only when the
  // choice changes. Pressing the same button again repeats everything else but not this.
  if (std::exchange(nows, asked) != asked) LoginRole::instance->GetTime(LoginRole::kFetchTimeSometimes);
  tran["Fight/OutField"].Hide();
  // The attributes are reckoned first so that the bar is redrawn after the new values are in.
  CalculateBaseAttribute(player);
  RedrawTopBar(true);

  // An unknown name opens the fight page, though `nows` has already kept the name as it was asked.
  const std::string page = Has(kPages, asked) ? asked : "Fight";
  ShowOnly(tran, page);
  // Before the page's own work: a guild window left open on the role page is still shown here, and the refresh joins
  // from it; the role page then opens on "State".
  if (player.level >= kGuildLevel && GangJoin::instance) GangJoin::instance->IsJoin();
  // 1 stands for the role page and 2 for any other. The details panel reads it to tell whether it
  // must borrow the role page and hide it again on return.
  nowselectSign = page == "Role" ? 1 : 2;
  // Quick fight survives only a press of Fight itself. Going to Shop clears the flag and sets the
  // speed from 10 to 1, and coming back does not restore it.
  player.quickFight = player.quickFight && page == "Fight";
  SetTime(player.quickFight ? kQuickFightSpeed : 1);

  if (page == "Article") {
    // The state is set before the grid opens, here and for the shop below, so that it already
    // names the new page while the grid is filled.
    itemstate = ItemState::Knapsack;
    BagView().OpenKnapsack(false, Knapsack::kFavouritesTab, GridPage::kFirst);
  } else if (page == "Shop") {
    itemstate = ItemState::YBShop;
    shop->OpenShop(Shop::kPropTab, GridPage::kFirst);
  } else if (page == "Role") {
    SelectRolePage(player, "State");
    // Closes a details panel that was left open when the role page was last in use.
    tran["Role/State/BGClick"].Hide();
  } else if (page == "Other") {
    Other::instance->SelectNode("Make");
  } else {
    // Reached for Fight and, through the fallback above, for any unknown name.
    OpenFightPage(*this);
  }

  tran["MuteBG"].SetActive(page == "Shop");
  if (page != "Fight") tran["Fight/BigLog"].Hide();
  // Needed for the other pages too, since the role page may have left its own background on. For
  // Role it agrees with SelectRolePage, which has just opened "State".
  ShowBackground(page == "Role");
  tran["Fight/Tip"].Hide();
  tran["ShowObject"].Hide();
  tran["ShowGem"].Hide();
}

// The large background and the pair of small ones exclude each other; the pair belongs to the
// "State" page alone.
void UIManager::ShowBackground(bool characterSheet) const {
  tran["BG/big"].SetActive(!characterSheet);
  tran["BG/smallA"].SetActive(characterSheet);
  tran["BG/smallB"].SetActive(characterSheet);
}

}  // namespace biluo
