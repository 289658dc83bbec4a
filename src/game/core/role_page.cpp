/*
 * Holds one function pointer for the whole program, null until installed, and forwards page
 * requests to it.
 */
#include "game/core/role_page.h"

namespace biluo {
namespace {

RolePageSwitch rolePageSwitch = nullptr;

}  // namespace

void SetRolePageSwitch(RolePageSwitch show) { rolePageSwitch = show; }

void ShowRolePage(Player& player, const std::string& page) {
  if (rolePageSwitch) rolePageSwitch(player, page);
}

}  // namespace biluo
