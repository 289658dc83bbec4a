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

std::vector<Mark> ListMarks(const Layout& layout, const Highlights& highlights = {});

// The places where the two lists draw differently.
std::vector<QRectF> Differences(const std::vector<Mark>& before, const std::vector<Mark>& after);

}  // namespace biluo
