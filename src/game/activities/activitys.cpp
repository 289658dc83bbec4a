#include "game/activities/activitys.h"

namespace biluo {

REGISTER_COMPONENT(Activitys);

void Activitys::GS(bool) {}

void Activitys::Init() {}

}  // namespace biluo
