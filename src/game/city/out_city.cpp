#include "game/city/out_city.h"

#include <array>

#include "engine/services.h"
#include "game/city/city_gate.h"
#include "game/core/current_player.h"
#include "game/core/messages.h"
#include "game/guild/guild_bonus.h"
#include "game/progression/nobility.h"
#include "game/side/head_frames.h"

namespace biluo {
namespace {

// In the order in which the panel switch walks them.
constexpr std::array<std::string_view, 19> kPanels = {
    "DuanZao",   "WorldBoss",  "Artifact",   "Icon",     "DreamLand",  "Hof",        "Dragon",
    "Boss",      "Cornucopia", "PVP",        "Baby",     "HolyAttire", "Sacraments", "FireInfinite",
    "GiveMagic", "DeifyRank",  "Degenerate", "Nobility", "Disordered"};

// Each door opens the panel of its name; a door whose panel is not built yet stays hidden in the layout. The head-frame
// panel's two doors, "Icon" and "Title", also choose its page.

}  // namespace

REGISTER_COMPONENT(OutCity);

void OutCity::Enter() {
  // Until guilds are built nobody is a member, and the gate stays shut.
  const bool member = CurrentGuildBonus().has_value();
  Player& player = CurrentPlayer();
  if (PassCityGate(player, member, player.GetDay())) return EnterOutCity();
  ShowTip(LoadText(std::string(kCityGateText)));
}

void OutCity::EnterOutCity() { node().Show(); }

void OutCity::OnCreate() {
  fight = Canvas()["Fight"];
  for (const std::string_view door : kPanels) {
    WireDoor(door, [this, door] {
      if (door == "Icon") ChooseHeadFramePage(1);
      OpenCity(door);
    });
  }
  WireDoor("Title", [this] {
    ChooseHeadFramePage(2);
    OpenCity("Icon");
  });
  WireForge();
  WireArtifacts();
}

void OutCity::WireDoor(std::string_view door, Action open) {
  node().button(door).OnClick([door, open = std::move(open)] {
    if (const auto gate = GateOfCityDoor(door); gate && CurrentPlayer().level < static_cast<float>(gate->level)) {
      return void(gate->roll ? ShowTipALL(std::string(gate->refusal)) : ShowTip(std::string(gate->refusal)));
    }
    open();
  });
}

void OutCity::OpenCity(std::string_view panel) {
  const Node city = fight["CityPanel"];
  city.Show();
  if (panel == "Baby") ShowVipScore();
  if ((panel == "Hof" || panel == "Artifact") && !FillHallOfFame()) {
    return void(ShowTip("服务器异常\n重启游戏再进行此操作"));
  }
  if (panel == "Artifact") ShowArtifacts();
  for (const std::string_view name : kPanels) city[name].SetActive(name == panel);
  if (panel == "Nobility") city["Nobility"].component<Nobility>().OpenNow(NobilityTrack::Gold);
}

}  // namespace biluo
