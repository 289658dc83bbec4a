#pragma once

#include <QImage>
#include <span>

#include "window/layout.h"
#include "window/marks.h"

namespace biluo {

// Where the canvas lies in an image or a window: as large as fits, in the middle.
struct Viewport {
  Viewport(QSizeF canvas, QSizeF room);

  QRectF FromCanvas(const QRectF& rect) const { return {origin + rect.topLeft() * scale, rect.size() * scale}; }
  QPointF ToCanvas(QPointF point) const { return (point - origin) / scale; }

  double scale;
  QPointF origin;
};

// The pixels that must be painted again to turn one list's picture into the other's.
std::vector<QRect> ChangedParts(const DisplayList& before, const DisplayList& after, const Viewport& viewport);

// Paints those parts of the image anew, on the ground colour.
void Paint(QImage& image, std::span<const QRect> parts, const std::vector<Mark>& marks, const Viewport& viewport,
           Materials& materials);
void Paint(QImage& image, const QRect& part, const std::vector<Mark>& marks, const Viewport& viewport,
           Materials& materials);

// The running engine's canvas as a PNG file's bytes, one pixel to a unit.
std::string PaintPng(Materials& materials);

}  // namespace biluo
