#include "game/online/get_net_time.h"

namespace biluo {

REGISTER_COMPONENT(GetNetTime);

void GetNetTime::DecryptTimer() {}

}  // namespace biluo
