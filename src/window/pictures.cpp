#include "window/pictures.h"

#include <QPainter>
#include <QSvgRenderer>

#include "engine/engine.h"
#include "engine/strings.h"
#include "window/colors.h"

namespace biluo {
namespace {

QString FileOf(const std::string& name) { return QString::fromStdString(Engine::Current().assets().PictureFile(name)); }

QImage Blank(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

QImage Render(const std::string& name, QSize size, Fit fit) {
  QSvgRenderer svg(FileOf(name));
  QRectF target({}, size);
  if (fit != Fit::Stretch) {
    const QPointF centre = target.center();
    const auto mode = fit == Fit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
    target.setSize(svg.viewBoxF().size().scaled(size, mode));
    target.moveCenter(centre);
  }
  QImage image = Blank(size);
  QPainter painter(&image);
  if (fit == Fit::Contain) painter.setClipRect(target);
  svg.render(&painter, target);
  return image;
}

QImage WithRoundCorners(const QImage& image, int radius) {
  QImage rounded = Blank(image.size());
  QPainter painter(&rounded);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(image);
  painter.drawRoundedRect(image.rect(), radius, radius);
  return rounded;
}

void ApplyTint(QImage& image, Color tint) {
  // The pixels are premultiplied, so the tint must be as well.
  const Color factor = Tinted(tint, {tint.alpha, tint.alpha, tint.alpha, 255});
  for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(image.bits()), image.sizeInBytes() / sizeof(QRgb))) {
    pixel = qRgba(qRed(pixel) * factor.red / 255, qGreen(pixel) * factor.green / 255, qBlue(pixel) * factor.blue / 255,
                  qAlpha(pixel) * factor.alpha / 255);
  }
}

}  // namespace

std::optional<float> Pictures::Aspect(const std::string& name) {
  const auto [entry, isNew] = aspects_.try_emplace(name);
  if (isNew) {
    const QSizeF size = QSvgRenderer(FileOf(name)).viewBoxF().size();
    if (!size.isEmpty()) entry->second = size.width() / size.height();
  }
  return entry->second;
}

QImage Pictures::Rasterise(const std::string& name, QSize size, Fit fit, int radius, Color tint) {
  if (size.isEmpty()) return {};
  const std::string key =
      Cat(name, ' ', size.width(), ' ', size.height(), ' ', static_cast<int>(fit), ' ', radius, ' ', ToQt(tint).rgba());
  return images_.Get(key, sizeof(QRgb) * size.width() * size.height(), [&] {
    if (tint != kWhite) {
      QImage image = Rasterise(name, size, fit, radius, kWhite);
      ApplyTint(image, tint);
      return image;
    }
    return radius > 0 ? WithRoundCorners(Render(name, size, fit), radius) : Render(name, size, fit);
  });
}

}  // namespace biluo
