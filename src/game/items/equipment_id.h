#pragma once

#include <string>

namespace biluo {

struct LogSetting;

// An id that no other piece has: the device, the player's running number, which it counts up, and the local time.
std::string GetID(LogSetting& log);

}  // namespace biluo
