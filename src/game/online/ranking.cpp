#include "game/online/ranking.h"

namespace biluo {

REGISTER_COMPONENT(Ranking);

void Ranking::OpenRank() {}

}  // namespace biluo
