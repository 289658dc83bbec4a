#include "game/progression/meridians.h"

namespace biluo {

REGISTER_COMPONENT(Meridians);

void Meridians::Init() {}

}  // namespace biluo
