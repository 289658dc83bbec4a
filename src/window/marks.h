// The display list: all that is to be drawn, from the bottom up, in canvas units. Marks are plain values, so that two
// lists can be compared to find what must be painted again.
#pragma once

#include <variant>

#include "window/box.h"

namespace biluo {

struct SurfaceMark {
  Color top, bottom;
  float radius = 0;
  Color border;
  float borderWidth = 0;
  bool operator==(const SurfaceMark&) const = default;
};

struct PictureMark {
  std::string name;
  Fit fit = Fit::Contain;
  float radius = 0;
  Color tint;
  bool operator==(const PictureMark&) const = default;
};

struct LineMark {
  std::shared_ptr<const TextLine> line;
  Color color;
  bool operator==(const LineMark&) const = default;
};

// A dropdown's triangle.
struct ArrowMark {
  Color color;
  bool operator==(const ArrowMark&) const = default;
};

struct Mark {
  QRectF rect;
  QRectF visible;  // all that it may touch, after clipping
  float opacity = 1;
  std::variant<SurfaceMark, PictureMark, LineMark, ArrowMark> shape;
  bool operator==(const Mark&) const = default;
};

// What the player is doing.
struct Highlights {
  Node pressed;
  Node edited;  // an input field whose text the editor draws
  bool operator==(const Highlights&) const = default;
};

// The marks of a layout, and what they were made after.
struct DisplayList {
  std::vector<Mark> marks;
  Highlights highlights;
  uint64_t id = 0;        // names the list, for the boxes that it listed
  uint64_t keptFrom = 0;  // the list that it took marks from
  // Runs of marks taken as they were from that list: `count` of them, from `from` there, at `at` here.
  struct Run {
    size_t at = 0, from = 0, count = 0;
  };
  std::vector<Run> kept;
  bool erased = false;  // a view that takes the page over dropped marks that it hides, and what it listed moved
};

// Given the list made before from the layout that this one was kept from, takes the marks of each box that the layout
// kept as it was from that list, as they were, rather than making them again: the result is the same as without it.
// They are moved out of `before`, which is then good only to find where the two lists differ: what `after` took from
// it is not compared again, and should it be, a mark moved away at worst finds no match and is painted again.
DisplayList ListMarks(const Layout& layout, const Highlights& highlights = {}, DisplayList* before = nullptr);

// The places where the two lists draw differently. What `after` took from `before` as it was is not compared again.
std::vector<QRectF> Differences(const DisplayList& before, const DisplayList& after);

}  // namespace biluo
