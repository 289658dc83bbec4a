/*
 * Holds the list as one string and answers membership by a text search.
 */
#include "game/core/hall_of_fame.h"

#include "engine/strings.h"

namespace biluo {
namespace {

std::string hallOfFame;

}  // namespace

const std::string& HallOfFame() { return hallOfFame; }

void SetHallOfFame(std::string ids) { hallOfFame = std::move(ids); }

// The dashes make the match whole: "12" is not found in "-112-".
bool InHallOfFame(std::string_view playerId) { return Contains(hallOfFame, Cat("-", playerId, "-")); }

}  // namespace biluo
