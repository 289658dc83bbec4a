#include "game/city/out_city.h"

#include <array>

#include "engine/containers.h"
#include "engine/services.h"
#include "game/city/city_gate.h"
#include "game/city/cornucopia.h"
#include "game/core/current_player.h"
#include "game/core/hall_of_fame.h"
#include "game/core/messages.h"
#include "game/core/records/player.h"
#include "game/guild/gang_join.h"
#include "game/online/daily_reset.h"
#include "game/progression/nobility.h"
#include "game/side/head_frames.h"
#include "game/teams/team_panels.h"

namespace biluo {
namespace {

// In the order in which the panel switch walks them.
constexpr std::array<std::string_view, 19> kPanels = {
    "DuanZao",   "WorldBoss",  "Artifact",   "Icon",     "DreamLand",  "Hof",        "Dragon",
    "Boss",      "Cornucopia", "PVP",        "Baby",     "HolyAttire", "Sacraments", "FireInfinite",
    "GiveMagic", "DeifyRank",  "Degenerate", "Nobility", "Disordered"};

// Found in the member list of the loaded guild document; without one, nobody is a member.
bool IsGuildMember(const Player& player) {
  const GangJoin* guild = GangJoin::instance;
  if (guild == nullptr || !guild->gang) return false;
  return FindIf(guild->gang->gangNumberList, [&](const GangGroup& member) { return member.id == player.id; }) !=
         nullptr;
}

}  // namespace

REGISTER_COMPONENT(OutCity);

void OutCity::Enter() {
  Player& player = CurrentPlayer();
  if (PassCityGate(player, IsGuildMember(player), SignedInLongEnough(player))) return EnterOutCity();
  ShowTip(LoadText(std::string(kCityGateText)));
}

void OutCity::EnterOutCity() { node().Show(); }

void OutCity::OnCreate() {
  fight = Canvas()["Fight"];
  // Each door opens the panel of its name; the arena's holds nothing yet, and its exchange does nothing. The
  // head-frame panel's two doors, "Icon" and "Title", also choose its page.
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
  WireDragon();
  fight.button("CityPanel/Cornucopia/ExChange").OnClick(OfferCornucopia);
}

void OutCity::WireDoor(std::string_view door, Action open) {
  node().button(door).OnClick([door, open = std::move(open)] {
    if (const auto refusal = CheckCityDoor(door, CurrentPlayer())) return void(ShowRefusal(*refusal));
    open();
  });
}

void OutCity::OpenCity(std::string_view panel) {
  const Node city = fight["CityPanel"];
  city.Show();
  if (panel == "Dragon") PrepareDragon();
  if (panel == "Baby") ShowVipScore();
  // Both need the hall of fame of the server's notice.
  if ((panel == "Hof" || panel == "Artifact") && HallOfFame().empty()) {
    return void(ShowTip("服务器异常\n重启游戏再进行此操作"));
  }
  if (panel == "Hof") FillHallOfFame();
  if (panel == "Artifact") ShowArtifacts();
  for (const std::string_view name : kPanels) city[name].SetActive(name == panel);
  if (panel == "Nobility") city["Nobility"].component<Nobility>().OpenNow(NobilityTrack::Gold);
  OpenTeamPanel(panel, city[panel]);
}

}  // namespace biluo
