// The real renderer without a window, for tools and tests. Both work on the running engine's canvas.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace biluo {

struct Layout;

// The canvas as a PNG file's bytes, one pixel to a unit.
std::string CapturePng();

// What looks wrong in all that no modal node covers, a line for each: clipped or overlapping text, a line cut at the
// side of a scroll view, a word or a figure broken across lines, content that overflows a box that does not scroll, a
// control off the canvas, a missing picture, a floating control over one of the page, floating lines over a dialog's
// text, a view laid over others that lets them show at its corners or through its background.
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

// Keeps a picture of the canvas at the window's scale as the window does, from a layout and a display list kept from
// the last look, painting only what changed since.
class KeptPicture {
 public:
  KeptPicture();
  ~KeptPicture();
  // Brings the picture up to date, and tells whether it is what painting it all gives.
  bool SameAsWhole();
  int64_t painted() const { return painted_; }  // pixels, since it was made

 private:
  struct State;
  std::unique_ptr<State> state_;
  int64_t painted_ = 0;
};

}  // namespace biluo
