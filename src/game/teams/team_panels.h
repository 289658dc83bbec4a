// The outer city's doors into team play: the team-dungeon lobby, the team boss and the guild free-for-all.
#pragma once

#include <string_view>

#include "engine/node.h"

namespace biluo {

// Opens the team panel of that name ("Degenerate", "Boss" or "Disordered") on its node, already shown; false for a
// panel that is not one of them.
bool OpenTeamPanel(std::string_view name, const Node& panel);

}  // namespace biluo
