// The hall of fame of the player's area, as the notice lists it: ids between dashes ("-12-30-"). Each scene reads
// the notice anew, so a scene's message host clears it as it starts.
#pragma once

#include <string>
#include <string_view>

namespace biluo {

const std::string& HallOfFame();
void SetHallOfFame(std::string ids);
bool InHallOfFame(std::string_view playerId);

}  // namespace biluo
