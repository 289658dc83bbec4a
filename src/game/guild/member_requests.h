// The guild's request for a member's save, which the member list's view shows.
#pragma once

#include <memory>
#include <string>

#include "engine/sequence.h"

namespace biluo {

struct Player;

// The member's save as the backend last stored it. Null, after a tip, when there is none or it cannot be read.
Task<std::shared_ptr<Player>> ReadMemberSave(std::string roleId);

}  // namespace biluo
