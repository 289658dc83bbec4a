#include <gmock/gmock.h>

#include "window/pictures.h"

namespace biluo {
namespace {

// A sky: rows that darken downwards, a few translucent stars, and a ridge across the bottom; neither side a
// whole number of squares.
QImage Sky(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < size.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) row[x] = qRgb(20, 30, 40 - y / 20);
  }
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(230, 225, 210, 60));
  for (const QPointF centre : {QPointF(40.3, 17.8), QPointF(250.5, 60.1), QPointF(31.9, 33.2)}) {
    painter.drawEllipse(centre, 1.4, 1.4);
  }
  painter.setBrush(QColor(10, 15, 20, 200));
  const double right = size.width();
  painter.drawPolygon(QPolygonF({{0, 330}, {90, 290}, {200, 320}, {right, 280}, {right, 350}, {0, 350}}));
  return image;
}

TEST(KeptPictures, PaintWhereTheyMeetTheClipAsTheWholePictureDoes) {
  const QImage sky = Sky({270, 350});
  const auto kept = Pictures::Kept::From(sky);
  ASSERT_TRUE(kept.whole.isNull()) << "a sky is kept in squares";
  EXPECT_LT(kept.bytes, static_cast<size_t>(sky.sizeInBytes()) / 2);

  const QPoint at(13, 7);
  const QRect clips[] = {
      {0, 0, 400, 400},   // the whole of it
      {40, 20, 70, 40},   // within, across squares and a star
      {0, 300, 120, 90},  // the bottom edge and the ridge
      {250, 0, 60, 30},   // the right edge, which is no whole square
      {300, 0, 50, 50},   // beside it
  };
  for (const QRect& clip : clips) {
    for (const double opacity : {1.0, 0.5}) {
      QImage expected(400, 400, QImage::Format_RGB32), painted(expected.size(), expected.format());
      expected.fill(QColor(200, 60, 60));
      painted.fill(QColor(200, 60, 60));
      QPainter whole(&expected);
      whole.setClipRect(clip);
      whole.setOpacity(opacity);
      whole.drawImage(at, sky);
      whole.end();
      QPainter squares(&painted);
      squares.setClipRect(clip);
      squares.setOpacity(opacity);
      kept.Draw(squares, clip, at);
      squares.end();
      EXPECT_EQ(painted, expected) << clip.x() << "," << clip.y() << " " << clip.width() << "x" << clip.height()
                                   << " at " << opacity;
    }
  }
}

TEST(KeptPictures, APictureOfFewRepeatsIsKeptWhole) {
  QImage noise(100, 70, QImage::Format_ARGB32_Premultiplied);
  uint32_t seed = 1;
  for (int y = 0; y < noise.height(); ++y) {
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, qRgb((seed = seed * 1103515245 + 12345) >> 24, x, y));
  }
  const auto kept = Pictures::Kept::From(noise);
  EXPECT_EQ(kept.whole, noise);
  EXPECT_EQ(kept.bytes, static_cast<size_t>(noise.sizeInBytes()));
}

}  // namespace
}  // namespace biluo
