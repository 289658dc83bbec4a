#include "game/core/records/player.h"

namespace biluo {

void Heart::Init(bool) {}

void Heart::UpdateSkill() {}

void Player::SetArtivalMax() {}

}  // namespace biluo
