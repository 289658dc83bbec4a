// The version that the game shows, with the player's area.
#include "game/online/version_check.h"

#include "engine/strings.h"
#include "game/online/backend_request.h"
#include "game/online/login_role.h"
#include "protocol/version.h"

namespace biluo {

std::string AreaAndVersion() { return Cat(MergeArea(LoginRole::instance->pdd.areaId), "区", kAppVersion); }

}  // namespace biluo
