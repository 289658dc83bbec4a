// When the monthly welfare hub is open: from the 1st of each month until the 29th begins, the 27th in February.
#pragma once

#include <optional>
#include <string>

#include "engine/date_time.h"

namespace biluo {

// The moment at which this month's hub closes.
DateTime WelfareHubClosing(DateTime now);
// What the hub's way out says of the time left; none once the hub has closed for the month.
std::optional<std::string> WelfareHubTimeLeft(DateTime now);
// Opens the hub on its main page while it is open; a tip says when it opens again.
void OpenWelfareHub();

}  // namespace biluo
