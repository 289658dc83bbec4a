#pragma once

namespace biluo {

struct PlayerCopy;

// The partner while its own screen runs. The game has no partner mode yet, so there is none.
inline const PlayerCopy* ActivePartner() { return nullptr; }

}  // namespace biluo
