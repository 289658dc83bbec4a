#include "game/teams/team_panels.h"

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
    // The team boss is open: no tip says that it is not, over the panel that serves it.
    panel.component<Artifact>().Init();
    return true;
  }
  if (name == "Disordered") {
    panel.component<Disordered>().OpenNow();
    return true;
  }
  return false;
}

}  // namespace biluo
