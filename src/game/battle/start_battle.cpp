/*
 * Builds the fight page and holds the settings that its fights and replays read. Register wires
 * the fight view, the tabs, the stage dialog and the realm. A speed choice is an index into
 * kSpeeds, which ChangeFightSpeed turns into seconds per line. ExitFight and OnDisable clear away
 * what a fight has left on the screen.
 */
#include "game/battle/start_battle.h"

#include <array>

#include "engine/containers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/battle/drops.h"
#include "game/battle/fight.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/core/screen_requests.h"
#include "game/online/sdk_mng.h"

namespace biluo {
namespace {

constexpr std::array kSpeeds = {0.2f, 1.f, 1.5f, 2.f, 4.f, 6.f, 8.f, 10.f, 12.f, 14.f, 16.f, 20.f};
constexpr float kSecondsPerLine = 0.8f;  // at speed 1

std::string SpeedText(float multiplier) { return Cat(multiplier, "倍速"); }

MonsterQuery monsterQuery = nullptr;

}  // namespace

void SetMonsterQuery(MonsterQuery query) { monsterQuery = query; }

REGISTER_COMPONENT(StartBattle);

void StartBattle::Register() {
  loop_ = &node().AddComponent<Component>();
  RegisterFightView();
  RegisterTabs();
  SetFightSpeed();
  RegisterStageDialog();
  RegisterRealm();
  SetEquipmentLV();
}

void StartBattle::RegisterFightView() {
  const Node view = node()["BGClick"];
  view_ = FightView(view, FightView::Numbers::Whole);
  view.dropdown("CutSpeed").OnChange([this](int choice) { ChangeFightSpeed(choice); });
  view.button("Query").OnClick([this] {
    // The monster is read at the press, so the query gets the current opponent, or null if there
    // is none.
    if (monsterQuery) monsterQuery(monster.get());
  });
  view.button("HangUp").OnClick([this, view] {
    // Hanging up hides the view but leaves stopChallenge alone, so the loop can run on; "Return"
    // goes through ExitFight, which sets it.
    hangup = true;
    view.Hide();
    ShowPage("Role");
  });
  view.button("HangUp2").OnClick([] { SdkMng::Instance->BtnQuitClick(true); });
  view.button("Return").OnClick([this] {
    ExitFight();
    ShowPage("Fight");
  });
}

// Leaving the page has ended the loop, so there is no fight to come back to.
void StartBattle::OnDisable() {
  node()["BGClick"].Hide();
  DropOffers();
}

void StartBattle::SetFightSpeed() {
  Player& player = CurrentPlayer();
  std::vector<std::string> options = {SpeedText(kSpeeds[0])};
  // Relies on kSpeeds rising, as it stops at the first step above fightspeed: 5 offers 0.2 to 4.
  // The first step is always offered, so there is a choice even at 0.
  while (options.size() < kSpeeds.size() && kSpeeds[options.size()] <= player.fightspeed) {
    options.push_back(SpeedText(kSpeeds[options.size()]));
  }
  const int fastest = SizeOf(options) - 1;
  const Dropdown speeds = node().dropdown("BGClick/CutSpeed");
  speeds.SetOptions(std::move(options));
  speeds.Set(fastest);
  // Stores the step itself, so a fightspeed of 5 becomes 4.
  player.fightspeed = kSpeeds[fastest];
  ChangeFightSpeed(fastest);
}

void StartBattle::ChangeFightSpeed(int choice) {
  const float multiplier = kSpeeds.at(choice);
  // Speed 4 gives 0.8 / 4 = 0.2 seconds a line.
  speed = kSecondsPerLine / multiplier;
  node().text("BGClick/CutSpeed/LabelShow").Set(SpeedText(multiplier));
  ShowRollTip("战斗速度调整为" + SpeedText(multiplier));
}

void StartBattle::SetEquipmentLV() {
  // An rb of 2 gives a maxlv of 120 and a minlv of 110.
  maxlv = 30 * CurrentPlayer().rb + 60;
  minlv = 30 * CurrentPlayer().rb + 50;
}

void StartBattle::ExitFight() {
  page = 0;
  stopChallenge = true;
  hangup = false;
  // entered_ and hangup are cleared along with the stop flag, so that no trace of the fight left
  // behind reaches the next one.
  entered_ = nullptr;
  node()["BGClick"].Hide();
  node()["BigLog"].Show();
  HideStageLists();
}

std::string StartBattle::ISHitPercont(float hit, float dodge, float additional, bool mon) {
  const float chance = HitChance(hit, dodge, additional);
  // What the hit chance leaves of the full scale is the chance to dodge, held to kMaxChance.
  return ChanceText(mon ? std::min(kChanceScale - chance, kMaxChance) : chance);
}

std::string StartBattle::ISCritPercent(float crit, float critResistance, float additional) {
  return ChanceText(CritChance(crit, critResistance, additional));
}

// The scene gets the address of stage, so the stage must outlive it.
DropScene StartBattle::SceneOf(const Map& stage) const { return {&stage, maxlv, minlv}; }

Node StartBattle::Setting(const std::string& path) { return Canvas()["Other/Set/Viewport/Content"][path]; }

}  // namespace biluo
