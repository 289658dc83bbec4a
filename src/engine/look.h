// How a node is placed and drawn. docs/screens.md lists the attributes that fill this in.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace biluo {

inline constexpr float kCanvasWidth = 720;
inline constexpr float kCanvasHeight = 1280;

// A local position: the origin is at the centre and y points up.
struct Vec2 {
  float x = 0, y = 0;
  bool operator==(const Vec2&) const = default;
};

struct Color {
  uint8_t red = 0, green = 0, blue = 0, alpha = 0;

  // "#rgb", "#rrggbb" or "#rrggbbaa".
  static std::optional<Color> Parse(std::string_view text);
  bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{255, 255, 255, 255};

struct Insets {
  float top = 0, right = 0, bottom = 0, left = 0;
};

enum class Flow { Column, Row, Grid, Stack };
enum class Align { Stretch, Start, Center, End };
enum class Justify { Start, Center, End, Between };
enum class Anchor { None, Fill, Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };
// `CoverFoot` covers as `Cover` does, but keeps the foot of the picture and crops its top alone.
enum class Fit { Contain, Cover, Stretch, CoverFoot };
// Above Page, a node is laid over the whole canvas wherever it is in the tree; within a layer the last shown is on top.
enum class Layer { Page, Floating, Dialog, Blocker, Tip, Toast };

struct Look {
  // Its children.
  Flow flow = Flow::Column;
  int columns = 1;
  float gap = 0;
  Insets padding;
  Align align = Align::Stretch;
  Justify justify = Justify::Start;

  // Its own place.
  std::optional<float> width, height;
  float minWidth = 0, minHeight = 0;
  std::optional<float> maxWidth, maxHeight;
  std::optional<float> grow;
  std::optional<Align> self;
  Insets margin;
  Anchor anchor = Anchor::None;
  Layer layer = Layer::Page;
  bool modal = false;        // nothing beneath it can be pressed
  bool blocker = false;      // a modal with no way out, on purpose
  bool dimsControls = true;  // while it is disabled, the controls that it holds directly look disabled too

  // Its surface.
  Color background;
  std::optional<Color> backgroundEnd;  // makes a gradient from top to bottom
  Color border;
  float borderWidth = 1.5f;
  float radius = 0;
  Color underline;
  Color accent;  // the filled part of a bar, toggle or slider
  Fit fit = Fit::Contain;

  // Its text. What is unset is inherited.
  std::optional<Color> color;
  std::optional<float> size;
  std::optional<Align> textAlign;
  std::optional<float> lineHeight;  // in units of the size
  bool wrap = true;
  float shrinkTo = 21;  // the least size to which a text that keeps its lines whole shrinks

  // Used instead while the node, or one that holds it, is selected.
  std::shared_ptr<const Look> selected;
};

}  // namespace biluo
