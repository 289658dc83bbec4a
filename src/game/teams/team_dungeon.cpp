#include "game/teams/team_dungeon.h"

#include <algorithm>
#include <numeric>

#include "engine/numbers.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/records/base_player.h"
#include "game/online/login_role.h"

namespace biluo {
namespace {

std::vector<size_t> BySizeLargestFirst(const TeamALL& lobby) {
  std::vector<size_t> order(lobby.teamList.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(order, std::greater{},
                           [&lobby](size_t team) { return lobby.teamList[team].numberList.size(); });
  return order;
}

bool Lists(const TeamCopy& team, const std::string& roleId) {
  return std::ranges::any_of(team.numberList, [&roleId](const TeamPerson& member) { return member.id == roleId; });
}

template <class Lobby>  // TeamALL, const or not
auto* TeamById(Lobby& lobby, const std::string& teamId) {
  using Team = std::remove_reference_t<decltype(lobby.teamList.front())>;
  const auto found = std::ranges::find(lobby.teamList, teamId, &TeamCopy::id);
  return found == lobby.teamList.end() ? static_cast<Team*>(nullptr) : &*found;
}

std::string OwnRoleId() { return Cat(LoginRole::instance->pdd.roleId); }

// The switch holds every change of the lobby; a player who creates or joins is told why.
std::optional<Refusal> Maintained(const TeamALL& lobby) {
  if (lobby.error) return Refusal{.text = kLobbyMaintenance, .rolls = true};
  return std::nullopt;
}

// One membership at a time: the views offer create and join only outside a team, and a second device may not know.
std::optional<Refusal> AlreadyInATeam(const TeamALL& lobby, const std::string& roleId) {
  if (PlayersTeam(lobby, roleId)) return Refusal{.text = "你已经在队伍中，请先退出当前队伍", .rolls = true};
  return std::nullopt;
}

}  // namespace

const std::vector<std::string>& TeamIds() {
  static const std::vector<std::string> ids = Split(LoadText("A_Config/TeamCopy"), "+");
  return ids;
}

bool Sound(const TeamALL& lobby) { return lobby.copyIndex >= 0 && lobby.copyIndex < ToInt(TeamIds().size()); }

std::optional<size_t> PlayersTeam(const TeamALL& lobby, const std::string& roleId) {
  std::optional<size_t> found;
  for (const size_t team : BySizeLargestFirst(lobby)) {
    if (Lists(lobby.teamList[team], roleId)) found = team;
  }
  return found;
}

LobbyView ViewOf(const TeamALL& lobby, const std::string& roleId) {
  const auto team = PlayersTeam(lobby, roleId);
  if (!team) return LobbyView::Outside;
  return lobby.teamList[*team].leader == roleId ? LobbyView::Leader : LobbyView::Member;
}

int ClampPageStart(int start, int teams) {
  if (start < 0) start = 0;
  if (start >= teams) start = teams - 1;
  return start;
}

TeamPerson NewLobbyMember(const std::string& teamId) {
  const BasePlayer& player = CurrentBasePlayer();
  return {.teamID = teamId,
          .lv = player.xo.vip,
          .id = OwnRoleId(),
          .nick = player.nickName,
          .level = static_cast<int>(player.level),
          .ce = player.ce2,
          .area = LoginRole::instance->pdd.areaId};
}

std::optional<Refusal> CheckCreateTeam(const TeamALL& lobby, const std::string& roleId) {
  if (auto refusal = Maintained(lobby)) return refusal;
  if (auto refusal = AlreadyInATeam(lobby, roleId)) return refusal;
  // The id list is spent: nothing is written and nothing is said.
  if (lobby.copyIndex + 1 >= ToInt(TeamIds().size())) return Refusal{};
  return std::nullopt;
}

void CreateTeam(TeamALL& lobby, int level) {
  ++lobby.copyIndex;
  const std::string& id = TeamIds().at(lobby.copyIndex);
  const BasePlayer& player = CurrentBasePlayer();
  lobby.teamList.push_back({.id = id,
                            .numberList = {NewLobbyMember(id)},
                            .level = level,
                            .teamCE = 0,
                            .leader = OwnRoleId(),
                            .leaderNick = player.nickName});
}

std::optional<Refusal> CheckJoinTeam(const TeamALL& lobby, const std::string& roleId, const std::string& teamId) {
  if (auto refusal = Maintained(lobby)) return refusal;
  if (auto refusal = AlreadyInATeam(lobby, roleId)) return refusal;
  if (!TeamById(lobby, teamId)) {
    return Refusal{.text = Cat("数据异常，没有找到此队伍", teamId), .rolls = true};
  }
  return std::nullopt;
}

void JoinTeam(TeamALL& lobby, const std::string& teamId) {
  TeamById(lobby, teamId)->numberList.push_back(NewLobbyMember(teamId));
}

std::optional<Refusal> CheckDisbandTeam(const TeamALL& lobby, const std::string& roleId) {
  // Under the switch a member's own change ends without a word. Nothing is written, where the copy as read would be:
  // written back, it could only lose what others wrote meanwhile.
  if (lobby.error) return Refusal{};
  if (lobby.Eexit) return Refusal{.text = kLobbyMaintenance, .rolls = true};
  // Only the leader's view offers it; a player who no longer leads says nothing and writes nothing.
  const auto team = PlayersTeam(lobby, roleId);
  if (!team || lobby.teamList[*team].leader != roleId) return Refusal{};
  return std::nullopt;
}

void DisbandTeam(TeamALL& lobby, const std::string& roleId) {
  lobby.teamList.erase(lobby.teamList.begin() + static_cast<std::ptrdiff_t>(*PlayersTeam(lobby, roleId)));
}

std::optional<Refusal> CheckLeaveTeam(const TeamALL& lobby, const std::string& roleId) {
  if (lobby.error) return Refusal{};  // as a disband under the switch
  if (!PlayersTeam(lobby, roleId)) return Refusal{};
  return std::nullopt;
}

void LeaveTeam(TeamALL& lobby, const std::string& roleId) {
  auto& members = lobby.teamList[*PlayersTeam(lobby, roleId)].numberList;
  members.erase(std::ranges::find(members, roleId, &TeamPerson::id));
}

}  // namespace biluo
