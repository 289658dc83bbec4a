#pragma once

#include "engine/platform.h"

namespace biluo {

// Sends the request and waits for the reply, so that no virtual time passes meanwhile.
HttpReply SendOverSocket(const HttpRequest& request);

}  // namespace biluo
