#pragma once

#include "window/box.h"
#include "window/pictures.h"

namespace biluo {

// What is kept from one frame to the next, because it is costly to make.
struct Materials {
  Typesetter typesetter;
  Pictures pictures;
};

// Places all that the running engine shows, as docs/screens.md describes. `overlay` is a tree of the window's own,
// laid over everything.
Layout LayOut(Materials& materials, const Node& overlay = {});

}  // namespace biluo
