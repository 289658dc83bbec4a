// Reading and writing the guild document of the player's area group. Each guild action reads it again to decide what
// to show, then writes its change: a check and an apply that run on the fresh server copy, so that what other members
// wrote meanwhile stays.
#pragma once

#include "engine/sequence.h"
#include "game/core/records/gang.h"
#include "game/world/shared_document.h"

namespace biluo {

// What a write is for, which decides what follows its success.
enum class GuildWrite {
  Change = 0,      // buildings, administration
  BossAttack = 1,  // a guild-boss attack
  Join = 3,        // JoinGuild: adds the player to the fresh server copy
  Donation = 4,
};

// Reads the document into the guild window, with its masters and posts. False, after any tip, when none came; the
// window then holds none.
Task<bool> GetGangIEnumerator();

// Makes the change on the fresh server copy, as every game derives it (the player's entry under his current id, the
// masters, the limits), and writes it. True after "200", when the window holds what was written; a refusal leaves the
// fresh copy in the window.
Task<bool> UpdateGangEnumerator(DocumentChange<Gang> change, GuildWrite type);
// Adds the player to the fresh server copy, with the welcome; one listed already is welcomed without a write.
Task<bool> JoinGuild();

}  // namespace biluo
