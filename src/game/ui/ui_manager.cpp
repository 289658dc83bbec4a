// The main screen's creation and its tick.
#include "game/ui/ui_manager.h"

#include "engine/services.h"
#include "engine/strings.h"
#include "game/cave/recycling.h"
#include "game/cave/settings_tab.h"
#include "game/city/out_city.h"
#include "game/core/current_player.h"
#include "game/core/load_config.h"
#include "game/core/messages.h"
#include "game/core/player_info.h"
#include "game/core/records/player.h"
#include "game/items/knapsack.h"
#include "game/items/shop.h"
#include "game/online/music.h"
#include "game/progression/attributes.h"
#include "game/ui/vivaz_evud.h"

namespace biluo {
namespace {

constexpr int kEnergySecondReason = 140, kAbsenceReason = 141;
constexpr double kShortestAbsence = 10;  // seconds
constexpr float kAbsenceAboveLevel = 10;
constexpr int kTechniqueClicksPerSecond = 3;

constexpr char kTigerYearHelp[] =
    "虎年专属分为三个等级，各等级不叠加，只取最高<color=blue>虎年专属[稀有]增加角色攻防血1%，全属性2%，仙界伤害减免2%，仙界最终伤害10%，仙界战斗时，第一回合必定闪避</color><color=yellow>虎年专属[传说]增加角色攻防血3%，全属性5%，仙界伤害减免5%，仙界最终伤害20%，仙界战斗时，前三回合必定闪避</color><color=red>虎年专属[史诗]增加角色攻防血6%，全属性10%，仙界伤害减免10%，仙界最终伤害35%，仙界战斗时，前五回合必定闪避</color>";
constexpr char kRabbitYearHelp[] =
    "兔年专属分为七个等级，各等级不叠加，只取最高兔年专属[普通]增加角色攻防血10%，[稀有]增加角色攻防血15%，[传说]增加角色攻防血20%，[史诗]增加角色攻防血25%，[唯一]增加角色攻防血30%，[神话]增加角色攻防血37%，[超脱]增加角色攻防血45%";

void CreditAbsence(Player& player, float seconds) {
  ShowTipALL(Cat("欢迎回来\n外出期间恢复精力", ToLong(seconds), "点"));
  player.AddEnergy(seconds * player.excessenergy, kAbsenceReason);
}

// The loading bar reads the tables while it runs; a main screen entered otherwise, as a test does, reads its own.
std::shared_ptr<LoadConfig> TablesReadAheadOrNew() {
  if (auto ahead = TakeFromLastScene<LoadConfig>()) return ahead;
  return std::make_shared<LoadConfig>();
}

// After the first frame, so that none of the start-up's own tips replaces it.
Sequence TellOfRecovery(std::string notice) {
  co_await NextFrame();
  ShowTipALL(notice);
}

}  // namespace

REGISTER_COMPONENT(UIManager);

// The session, and its bag, begin and end with the main screen.
UIManager::UIManager() : Loadconfig(TablesReadAheadOrNew()) {
  newgame = true;
  Bag().Clear();
  RecycleWhenFull(Bag());
  SetScreenWidthApplier(&VivazEvud::SetResolution);
}

UIManager::~UIManager() {
  // A main screen that outlives the next one's start leaves the session to it.
  if (instance == this) {
    // A game that ends leaves its save whole in one file; one that may not save, as after a failed start or a wipe,
    // leaves the files as they are.
    if (save) PlayerInfo::Settle();
    WhenProgramEnds({});
    Bag().Clear();
    Bag().SetFullBagRecycling({});
  }
  ClearCurrentPlayer();
}

UIManager& MainScreen() {
  if (!UIManager::instance) throw std::logic_error("the main screen is not up");
  return *UIManager::instance;
}

void UIManager::OnCreate() {
  tran = Canvas();
  shop = Shop::instance;
  try {
    SetUp();
  } catch (const std::exception& error) {
    // A game that is half loaded must neither be played nor saved.
    save = false;
    failed = true;
    nextenergy = cTime = std::numeric_limits<double>::infinity();
    tran.text("StartFailed/Reason").Set(error.what());
    tran.button("StartFailed/Quit").OnClick(Quit);
    tran["StartFailed"].Show();
    throw;
  }
}

void UIManager::SetUp() {
  save = false;
  NewMethod2();

  tran["DragPanel"].WhenMade([this] { tran.button("DragPanel/Notice").OnClick([this] { tran["Notice"].Show(); }); });
  tran.button("MuteBG").OnClick([] { MusicPlayer::instance->Mute(true); });
  tran["Fight/OutField"].WhenMade(
      [this] { tran.button("Fight/OutField/Enter").OnClick([] { OutCity::instance->Enter(); }); });
  MusicPlayer::instance->Mute(false);
  if (VivazEvud::EditorVersion()) MusicPlayer::instance->MuteForNow();
  tran["Notice"].WhenMade([this] {
    tran.button("Notice/Return").AddListener([this] {
      CalculateBaseAttribute(CurrentPlayer());
      RedrawTopBar(true);
    });
  });

  save = true;
  SaveGame();
  // What was played since the last save, such as the energy of every second, is kept when the game is closed.
  WhenProgramEnds([this] { SaveGame(); });
  // The dream realms' super sweep is not offered.
  tran["Fight/CityPanel/DreamLand"].WhenMade([this] { tran["Fight/CityPanel/DreamLand/OneKey2"].Hide(); });
  Start(WaitUpdateUI());
  tran["Role/State/BGClick"].WhenMade([this] {
    tran.button("Role/State/BGClick/HunianButton").OnClick([] { ShowTipALL(kTigerYearHelp); });
    tran.button("Role/State/BGClick/TunianButton").OnClick([] { ShowTipALL(kRabbitYearHelp); });
  });
  Start(TellOfRecovery(PlayerInfo::TakeRecoveryNotice()));
}

Sequence UIManager::WaitUpdateUI() {
  co_await Seconds(2);
  // A first showing is what creates the partner window's components.
  if (const Node partner = tran["Partner"]; !partner.active()) {
    partner.Show();
    partner.Hide();
  }
  CalculateBaseAttribute(CurrentPlayer());
  RedrawTopBar(true);
}

void UIManager::OnUpdate() {
  const double now = RealTime();
  if (now > nextenergy) {
    limitlvskill = kTechniqueClicksPerSecond;
    nextenergy = now + 1;
    CurrentPlayer().AddEnergy(CurrentPlayer().excessenergy, kEnergySecondReason);
    UpdateEnergyGauge();
  }
  const double gap = now - cTime;
  cTime = std::max(cTime, now);
  if (gap >= kShortestAbsence && CurrentPlayer().level > kAbsenceAboveLevel) {
    CreditAbsence(CurrentPlayer(), static_cast<float>(gap));
  }
}

}  // namespace biluo
