// The retreat's requests: each press of the cave's button asks the backend's clock, then offers to start or to end.
#pragma once

#include "engine/date_time.h"
#include "engine/sequence.h"

namespace biluo {

// Asks the backend for its time, then offers to start a retreat (`isStartClosed`, when none runs) or to end the
// running one. The caller starts it, on the session.
Sequence AskToRetreat(bool isStartClosed);
// Settles the running retreat, which has lasted `ts`.
void EndRetreat(TimeSpan ts);

}  // namespace biluo
