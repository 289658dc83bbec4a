// Reading and writing the guild document of the player's area group. Each guild action reads it again, changes a
// copy and writes the copy back whole; the last writer wins.
#pragma once

#include "engine/sequence.h"
#include "game/core/records/gang.h"

namespace biluo {

// What a write is for, which decides what follows its success.
enum class GuildWrite {
  Change = 0,      // buildings, administration
  BossAttack = 1,  // a guild-boss attack
  Join = 3,        // adds the player to the fresh server copy
  Donation = 4,
};

// Reads the document into the guild window, with its masters and posts. False, after any tip, when none came; the
// window then holds none.
Task<bool> GetGangIEnumerator();

// Writes the copy, unless another game has raised the guild's level since it was read. True after "200", when the
// window holds the copy. A join ignores the copy: it adds the player to what the server holds.
Task<bool> UpdateGangEnumerator(Gang copy, GuildWrite type);

}  // namespace biluo
