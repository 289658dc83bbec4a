#include "game/items/equipment_id.h"

#include <fmt/chrono.h>

#include "engine/strings.h"
#include "game/core/records/log_setting.h"
#include "game/online/sdk_mng.h"

namespace biluo {

std::string GetID(LogSetting& log) {
  const int number = std::exchange(log.makeitemcount, SaturatingAdd(log.makeitemcount, 1));
  // Not the identifier's first characters, which would show half the password's in every piece.
  return Cat(SdkMng::DeviceMark(), PadLeft(Cat(number), 5, '0'),
             fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::localtime(std::time(nullptr))));
}

}  // namespace biluo
