#include "game/cave/other.h"

namespace biluo {

REGISTER_COMPONENT(Other);

void Other::Register() {}

void Other::SelectNode(const std::string&) {}

void Other::ClearGems(bool) {}

void Other::ClearEquipment(bool) {}

}  // namespace biluo
