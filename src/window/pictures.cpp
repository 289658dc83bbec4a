/*
 * Each picture is rendered from its SVG file, rounded at the corners if asked, tinted, then cut
 * into squares that share pixels where they repeat. Draw looks it up under a key made of every
 * argument that shapes the pixels, and hands the cache a function that runs Rasterise and
 * Kept::From. All steps use premultiplied 32-bit images, so tinting, hashing and comparing can
 * read a row as plain QRgb values. Aspects are remembered apart from the drawn pictures, and
 * Forget leaves them.
 */
#include "window/pictures.h"

#include <QSvgRenderer>
#include <cstring>
#include <string_view>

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

// A view box of 100 by 50 shown at 60 by 60 becomes 60 by 30 under Contain, 15 down, and 120 by 60
// under Cover, starting at -30 across. CoverFoot differs when the height overflows: the foot stays
// in sight and the top is cut.
QImage Render(const std::string& name, QSize size, Fit fit) {
  QSvgRenderer svg(FileOf(name));
  QRectF target({}, size);
  if (fit != Fit::Stretch) {
    const QPointF centre = target.center();
    const bool covers = fit == Fit::Cover || fit == Fit::CoverFoot;
    target.setSize(svg.viewBoxF().size().scaled(size, covers ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio));
    target.moveCenter(centre);
    if (fit == Fit::CoverFoot) target.moveBottom(size.height());
  }
  QImage image = Blank(size);
  QPainter painter(&image);
  // Shapes may reach past the view box; the clip keeps them off the empty margins.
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
  // Rows of 32-bit pixels have no padding, so the whole buffer can be walked as one run.
  for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(image.bits()), image.sizeInBytes() / sizeof(QRgb))) {
    pixel = qRgba(qRed(pixel) * factor.red / 255, qGreen(pixel) * factor.green / 255, qBlue(pixel) * factor.blue / 255,
                  qAlpha(pixel) * factor.alpha / 255);
  }
}

// The view points into the image's own pixels, so it must not outlive the image, and the square
// must lie inside it.
std::string_view RowOf(const QImage& image, const QRect& square, int row) {
  return {reinterpret_cast<const char*>(image.constScanLine(square.top() + row)) + square.left() * sizeof(QRgb),
          square.width() * sizeof(QRgb)};
}

size_t HashOf(const QImage& image, const QRect& square) {
  size_t hash = square.width();
  for (int row = 0; row < square.height(); ++row) {
    hash = hash * 1'000'003 ^ std::hash<std::string_view>{}(RowOf(image, square, row));
  }
  return hash;
}

bool SameSquare(const QImage& square, const QImage& image, const QRect& place) {
  if (square.size() != place.size()) return false;
  for (int row = 0; row < place.height(); ++row) {
    if (RowOf(square, square.rect(), row) != RowOf(image, place, row)) return false;
  }
  return true;
}

}  // namespace

// The entry is made before the file is read, so a file that cannot be drawn stays as an empty
// value and is not tried again.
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
  if (tint != kWhite) {
    // The inner call passes white, so it takes the untinted way below and the recursion ends
    // there.
    QImage image = Rasterise(name, size, fit, radius, kWhite);
    ApplyTint(image, tint);
    return image;
  }
  return radius > 0 ? WithRoundCorners(Render(name, size, fit), radius) : Render(name, size, fit);
}

void Pictures::Draw(QPainter& painter, const QRect& clip, QPoint at, const std::string& name, QSize size, Fit fit,
                    int radius, Color tint) {
  if (size.isEmpty()) return;
  const std::string key =
      Cat(name, ' ', size.width(), ' ', size.height(), ' ', static_cast<int>(fit), ' ', radius, ' ', ToQt(tint).rgba());
  const auto kept = kept_.Get(key, sizeof(QRgb) * size.width() * size.height(), [&] {
    return std::make_shared<const Kept>(Kept::From(Rasterise(name, size, fit, radius, tint)));
  });
  kept->Draw(painter, clip, at);
}

Pictures::Kept Pictures::Kept::From(QImage image) {
  // The division rounds up: a width of 100 gives 4 columns, the last one 4 pixels wide.
  Kept kept{.size = image.size(), .columns = (image.width() + kSide - 1) / kSide};
  std::unordered_multimap<size_t, size_t> seen;  // a square's hash, where it is first in `squares`
  for (int top = 0; top < image.height(); top += kSide) {
    for (int left = 0; left < image.width(); left += kSide) {
      const QRect place = QRect(left, top, kSide, kSide) & image.rect();
      const size_t hash = HashOf(image, place);
      const auto [first, last] = seen.equal_range(hash);
      // Different squares can have equal hashes, so the pixels decide.
      const auto same = std::find_if(
          first, last, [&](const auto& entry) { return SameSquare(kept.squares[entry.second], image, place); });
      if (same != last) {
        // Copying a QImage shares its pixels, so a repeat adds nothing to the bytes.
        kept.squares.push_back(kept.squares[same->second]);
        continue;
      }
      // The index is taken before the square is added, so it is the place that square is about to
      // get.
      seen.emplace(hash, kept.squares.size());
      kept.squares.push_back(image.copy(place));
      kept.bytes += kept.squares.back().sizeInBytes();
    }
  }
  // Each square is drawn on its own, so squares must save much to be worth it.
  if (kept.bytes * 4 > static_cast<size_t>(image.sizeInBytes()) * 3) {
    kept.squares.clear();
    kept.bytes = image.sizeInBytes();
    kept.whole = std::move(image);
  }
  return kept;
}

void Pictures::Kept::Draw(QPainter& painter, const QRect& clip, QPoint at) const {
  if (!whole.isNull()) {
    painter.drawImage(at, whole);
    return;
  }
  // The clip is moved into the picture's own coordinates. Since right() and bottom() name the last
  // pixel inside, pixels 30 to 89 need columns 0 to 2.
  const QRect wanted = clip.translated(-at) & QRect({}, size);
  if (wanted.isEmpty()) return;
  for (int row = wanted.top() / kSide; row <= wanted.bottom() / kSide; ++row) {
    for (int column = wanted.left() / kSide; column <= wanted.right() / kSide; ++column) {
      painter.drawImage(at + QPoint(column * kSide, row * kSide), squares[row * columns + column]);
    }
  }
}

}  // namespace biluo
