// The team-dungeon lobby: one list of dungeon teams for every player of every area and edition, kept in the shared
// document of the account "TEAMCOPY". Players create, join, leave and disband teams; no dungeon is fought yet.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/refusal.h"
#include "protocol/documents.h"

namespace biluo {

inline constexpr int kLobbyLevel = 100;
inline constexpr int kLobbyTeamLevel = 100;
inline constexpr int kLobbySlots = 10;
inline constexpr int kLobbyTeamShownSize = 10;
inline constexpr char kLobbyMaintenance[] = "正在维护中，暂时不可使用此功能";

// The team ids of "A_Config/TeamCopy"; the n-th team ever created takes entry n.
const std::vector<std::string>& TeamIds();

// Whether the lobby's count of teams created names an entry of the id list: 0 when none was, as entry 0 is never
// handed out.
bool Sound(const TeamALL& lobby);

// The player's team: of the teams ordered by member count, largest first, the last that lists the role id.
std::optional<size_t> PlayersTeam(const TeamALL& lobby, const std::string& roleId);

enum class LobbyView { Closed, Outside, Member, Leader };
LobbyView ViewOf(const TeamALL& lobby, const std::string& roleId);

// The page start as the refresh leaves it: -1 for an empty list.
int ClampPageStart(int start, int teams);

// The current player's entry for a team.
TeamPerson NewLobbyMember(const std::string& teamId);

// The changes, each a check of the fresh copy and then the change. A check refuses under the operators' switch.
std::optional<Refusal> CheckCreateTeam(const TeamALL& lobby, const std::string& roleId);
void CreateTeam(TeamALL& lobby, int level);
std::optional<Refusal> CheckJoinTeam(const TeamALL& lobby, const std::string& roleId, const std::string& teamId);
void JoinTeam(TeamALL& lobby, const std::string& teamId);
std::optional<Refusal> CheckDisbandTeam(const TeamALL& lobby, const std::string& roleId);
void DisbandTeam(TeamALL& lobby, const std::string& roleId);
std::optional<Refusal> CheckLeaveTeam(const TeamALL& lobby, const std::string& roleId);
void LeaveTeam(TeamALL& lobby, const std::string& roleId);

}  // namespace biluo
