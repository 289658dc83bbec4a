#include "game/ui/setting.h"

namespace biluo {

REGISTER_COMPONENT(Setting);

void Setting::Init() {}

}  // namespace biluo
