/*
 * The star count lives only in text: GetQualityName writes it, clamping 12 to 9, and Stars counts
 * the filled characters back.
 */
#include "game/core/records/equipment.h"

#include <algorithm>

#include "engine/strings.h"

namespace biluo {

std::string Equipment::StarText(int stars) { return Repeat("★", stars) + Repeat("☆", kMostStars - stars); }

void Equipment::GetQualityName(int stars) { qualityName = StarText(std::clamp(stars, 0, kMostStars)); }

int Equipment::Stars() const { return CountOf(qualityName, "★"); }

std::string Equipment::NewName() const { return intensifyLV > 0 ? Cat("+", intensifyLV) : ""; }

}  // namespace biluo
