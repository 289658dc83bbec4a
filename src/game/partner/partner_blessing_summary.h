// The partner's standing bonuses in one text: days signed, drops, the enhancement resonance, the profession and the
// longest retreat.
#pragma once

#include <string>

namespace biluo {

struct PlayerCopy;

std::string JobLine(const PlayerCopy& partner);
std::string BlessingSummary(const PlayerCopy& partner);

}  // namespace biluo
