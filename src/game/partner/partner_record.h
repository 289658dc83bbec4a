// The partner's own rules: a new partner, experience and levels with their gifts, K coins, titles and the numbers
// drawn ahead.
#pragma once

#include <string>

#include "game/core/records/player_copy.h"

namespace biluo {

struct PartnerBag;

// Fills a partner that was made with the defaults.
void InitPartner(PlayerCopy& partner, const std::string& nick, int roleId, const std::string& birthtime);

// Adds experience (a positive amount times `moreExp`) and gains at most one level; returns the amount applied. A
// level gained grants that level's gifts, speaks, asks for a redraw and saves with an upload.
float AddExp(PartnerBag& bag, PlayerCopy& partner, float count);
// The gifts of the level just reached.
void LevelUp(PartnerBag& bag, PlayerCopy& partner);
float AddLingshi(PlayerCopy& partner, float count);

// The levels that open the cave tab and the artifact slot.
inline constexpr int kCaveTabLevel = 10, kArtifactLevel = 60;

// "<color=#00ff00ff>V0</color>" and so on.
std::string GetVIP(int vip);
// The next number drawn ahead; the first thousand repeat.
int GetFO(PlayerCopy& partner);
// "骑士" of tier 2 is "魔枪骑士", with `prefix` "骑：魔枪骑士".
std::string GetJobStr(const PlayerCopy& partner, bool prefix);

// Recomputes the attributes and the combat power; `memberTier` is the main character's (0 to 5).
void UpdateATT(PlayerCopy& partner, int memberTier);
// The weakest enhancement of the first eight slots.
int GetStrongMin(const PlayerCopy& partner);

}  // namespace biluo
