// The fixed holidays of the year.
#pragma once

#include <string>
#include <string_view>

#include "engine/date_time.h"

namespace biluo {

// Such as "元旦六倍"; empty on an ordinary day.
std::string HolidayOf(DateTime day);
// What a holiday of that name adds to the sign-in multiplier.
int HolidayBonus(std::string_view holiday);

}  // namespace biluo
