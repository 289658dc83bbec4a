// An opponent, built from a row of the monster table. Never saved.
#pragma once

#include <string>
#include <vector>

#include "game/core/records/base_role.h"

namespace biluo {

struct BaseMonster : BaseRole {
  std::vector<std::string> droplist;  // "item id*chance per million"
  std::string skill;                  // the name of its attack
};

struct Monster : BaseMonster {};

}  // namespace biluo
