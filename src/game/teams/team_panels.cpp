#include "game/teams/team_panels.h"

#include "game/core/messages.h"
#include "game/teams/artifact.h"
#include "game/teams/degenerate.h"
#include "game/teams/disordered.h"

namespace biluo {

bool OpenTeamPanel(std::string_view name, const Node& panel) {
  if (name == "Degenerate") {
    panel.component<Degenerate>().OpenNow();
    return true;
  }
  if (name == "Boss") {
    // The rooms are read as the door opens, so that a player can join one before a fight of their own.
    panel.component<Artifact>().Init();
    ShowTip("暂未开放");
    return true;
  }
  if (name == "Disordered") {
    panel.component<Disordered>().OpenNow();
    return true;
  }
  return false;
}

}  // namespace biluo
