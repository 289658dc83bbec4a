// The real renderer without a window, for tools and tests. Both work on the running engine's canvas.
#pragma once

#include <string>
#include <vector>

namespace biluo {

// The canvas as a PNG file's bytes, one pixel to a unit.
std::string CapturePng();

// What looks wrong in all that no modal node covers, a line for each: clipped or overlapping text, content that
// overflows a box that does not scroll, a control off the canvas, a missing picture, a floating control over one of
// the page, floating lines over a dialog's text.
std::vector<std::string> FindLayoutProblems();

}  // namespace biluo
