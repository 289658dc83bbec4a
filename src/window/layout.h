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
// laid over everything. Given the layout before, it keeps what no change has reached since, and does again only
// what has changed and the boxes that hold it: the result is the same as without it.
Layout LayOut(Materials& materials, const Node& overlay = {}, Layout before = {});

}  // namespace biluo
