/*
 * Converts the engine's colours to Qt's, tints them and lightens those too dark to read.
 */
#pragma once

#include <QColor>

#include "engine/look.h"

namespace biluo {

inline QColor ToQt(Color color) { return {color.red, color.green, color.blue, color.alpha}; }

// Multiplies channel by channel, alpha included: 255 leaves a channel as it is, 0 clears it, and
// 128 by 128 gives 64, since the division rounds down.
inline Color Tinted(Color color, Color tint) {
  const auto times = [](uint8_t one, uint8_t other) { return static_cast<uint8_t>(one * other / 255); };
  return {times(color.red, tint.red), times(color.green, tint.green), times(color.blue, tint.blue),
          times(color.alpha, tint.alpha)};
}

// Mixes white into a colour that is too dark to be read on the ink ground.
inline Color Legible(Color color) {
  constexpr float kLeastBrightness = 125;
  const float brightness = 0.299f * color.red + 0.587f * color.green + 0.114f * color.blue;
  if (brightness >= kLeastBrightness) return color;
  // The divisor is above 130 here; black gets a share of 125/255, about 0.49.
  const float white = (kLeastBrightness - brightness) / (255 - brightness);
  const auto lift = [white](uint8_t part) { return static_cast<uint8_t>(part + (255 - part) * white); };
  return {lift(color.red), lift(color.green), lift(color.blue), color.alpha};
}

}  // namespace biluo
