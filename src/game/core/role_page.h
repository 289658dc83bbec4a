// The pages of the role window, which a feature shows by name. The role window lives above the features, on the main
// screen, and installs the switch.
#pragma once

#include <string>

namespace biluo {

struct Player;

using RolePageSwitch = void (*)(Player& player, const std::string& page);

// Installs the switch; the last one installed answers.
void SetRolePageSwitch(RolePageSwitch show);
// Shows the page ("State", "TheHeart", "Skill", "Blessing", "Meridians"…); a name that is none shows "State". Without
// a switch, nothing is shown.
void ShowRolePage(Player& player, const std::string& page);

}  // namespace biluo
