#pragma once

#include "window/layout.h"

namespace biluo {

// For drawing without a window. The first call starts Qt, unless the program has done so.
Materials& OffscreenMaterials();

}  // namespace biluo
