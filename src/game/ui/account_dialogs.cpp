#include "game/ui/ui_manager.h"

namespace biluo {

void UIManager::CClose() {}

}  // namespace biluo
