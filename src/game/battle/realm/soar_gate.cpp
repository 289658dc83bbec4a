// The way into the immortal realm, and where the stage tabs lead once the player is there.
#include "engine/services.h"
#include "game/battle/realm/soar_fight.h"
#include "game/battle/realm/xianjie_sc.h"
#include "game/battle/start_battle.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/core/records/base_player.h"
#include "game/core/screen_requests.h"

namespace biluo {
namespace {

constexpr float kGateLevel = 350;
constexpr double kDungeonPower = 1e15;

// The gate's button.
class Soar : public Component {
  void OnCreate() override { node().button().OnClick(EnterGate); }

  static void EnterGate() {
    if (CurrentBasePlayer().mo.soarState != 0) return;
    if (CurrentBasePlayer().level < kGateLevel) {
      ShowTip("当前仙界之门极不稳定\n需要天仙（350级）才可进入仙界之门");
      return;
    }
    ShowConfirm(
        "进入仙界之后将开启新的关卡、副本、秘境和BOSS，"
        "新的关卡、副本、秘境和BOSS与之前的精力、副本刷新卡、秘境刷新卡和BOSS刷新卡没有联系。"
        "仙界的关卡、副本、秘境和BOSS首次通关可获得首通奖励，之后只要<color=red>一键扫荡</color>即可",
        Ascend);
  }

  static void Ascend() {
    BasePlayer& player = CurrentBasePlayer();
    player.mo.soarState = 1;
    ShowRollTip("进入了仙界");
    player.xo.xjC = SaturatingAdd(player.xo.xjC, 1);
    ShowPage("Fight");
  }
};

// The tabs follow the ordinary lists by themselves, but not the realm's.
void MarkTab(std::string_view tab) {
  const Node bar = Canvas()["UpFunction/FunctionBar_Fight"];
  bar["Button"].SetSelected(tab == "NormalLevel");
  bar["Button (1)"].SetSelected(tab == "Copy");
  bar["Button (3)"].SetSelected(tab == "BOSS");
}

}  // namespace

REGISTER_COMPONENT(Soar);

void StartBattle::RegisterRealm() {
  node().component<XianjieSc>().Register();
  for (const char* view : {"SoarPanel", "XianJieFubenPanel"}) {
    node()[view].WhenMade([this, view] { node()[view].button("Return").OnClick([this] { CloseRealmViews(); }); });
  }
}

void StartBattle::SoarGate(const std::string& tab) {
  if (tab == "Fam") {
    ShowTip("暂未开放，敬请期待");
    return;
  }
  if (tab == "Copy" && static_cast<double>(CurrentBasePlayer().ce2) < kDungeonPower) {
    ShowTip("战力达到1000兆可挑战仙界副本");
    return;
  }
  if (tab == "Copy") {
    node()["XianJieFubenPanel"].Show();
  } else {
    SoarFight::instance->Open(tab);
  }
  MarkTab(tab);
}

void StartBattle::CloseRealmViews() const {
  // The dungeons' replay belongs to the whole page, so hiding their views would not end it.
  node().component<XianjieSc>().StopAllSequences();
  for (const char* view : {"SoarPanel", "SoarFightLog", "XianJieFubenPanel", "XianjieFightLog"}) node()[view].Hide();
  MarkTab("");
}

}  // namespace biluo
