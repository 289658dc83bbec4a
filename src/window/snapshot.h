// The real renderer without a window, for tools and tests. Both work on the running engine's canvas.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace biluo {

struct Layout;

// The canvas as a PNG file's bytes, one pixel to a unit.
std::string CapturePng();

// What looks wrong in all that no modal node covers, a line for each: clipped or overlapping text, content that
// overflows a box that does not scroll, a control off the canvas, a missing picture, a floating control over one of
// the page, floating lines over a dialog's text.
std::vector<std::string> FindLayoutProblems();

// Lays out the canvas as the window does, keeping from its own last layout what has not changed since.
class KeptLayout {
 public:
  KeptLayout();
  ~KeptLayout();
  // Lays out again, and tells the first box where that differs from a layout made anew: empty when they agree.
  std::string Difference();

 private:
  std::unique_ptr<Layout> layout_;
};

}  // namespace biluo
