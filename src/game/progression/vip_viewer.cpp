#include "game/core/records/player.h"

namespace biluo {

void Player::ShowVIP(int) {}

void Player::GetGift(bool) {}

}  // namespace biluo
