// The team-dungeon lobby's panel, "Fight/CityPanel/Degenerate": the list of teams for a player outside one, and the
// player's own team for its members.
#pragma once

#include <functional>

#include "engine/component.h"
#include "game/teams/team_dungeon.h"
#include "game/world/shared_document.h"

namespace biluo {

class Degenerate : public Component {
 public:
  void OpenNow();

  TeamALL team;     // the document of the last refresh
  int ctIndex = 0;  // the document position of the team in the first slot

 private:
  void OnCreate() override;
  void ShowView(LobbyView view);
  void FillSlots();
  void Page(int step);

  // The refresh, which writes nothing.
  Sequence Refresh();
  // Disbands or leaves the player's team, or creates or joins one, then shows what the fresh copy says.
  Sequence Change(DocumentChange<TeamALL> change, std::function<void(const TeamALL& sent)> onSuccess);
};

}  // namespace biluo
