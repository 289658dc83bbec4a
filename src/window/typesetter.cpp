/*
 * Turns rich text into lines of measured glyphs and paints those lines at a given scale. Setting
 * parses the text, cuts it into paragraphs at its newlines, measures each character and breaks the
 * lines, all in canvas units. Drawing takes one such line, scales it into runs of one face and
 * colour, and either blends kept glyph masks into the image or hands the runs to Qt. Each stage
 * keeps its results in a cache whose key must hold whatever the result depends on. The last parsed
 * text and the measured glyphs are members changed without a lock, so one typesetter must not be
 * used by two threads at once.
 */
#include "window/typesetter.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/engine.h"
#include "engine/numbers.h"
#include "window/colors.h"

namespace biluo {
namespace {

constexpr float kLargestTaggedText = 48;
// Advances are measured once at this size and scaled down, so a text's width grows in step with
// its size.
constexpr int kMeasuringSize = 128;
constexpr float kTolerance = 0.05f;  // a text must fit the width that it asked for, whatever the rounding
// Added to the cost of a cached text, paragraph, line or glyph, so that even one with next to no
// content of its own counts.
constexpr size_t kEntryCost = 64;
constexpr size_t kFacesKept = 64;

// The space is in this list, so a break falls after a space, at the end of the line, where
// BreakParagraph strips it.
constexpr std::u32string_view kNeverFirst = U" ,.;:!?%)]}，。、；：！？）】》」』”’…％～·";
constexpr std::u32string_view kNeverLast = U"([{（【《「『“‘";
// These join the letters and digits around them: "3.5", "10:30" and "well-known" stay whole.
constexpr std::u32string_view kInsideWords = U"._'+-*/:";
constexpr std::u32string_view kNumberUnits = U"万亿";

bool IsIn(std::u32string_view set, char32_t character) { return set.find(character) != set.npos; }
bool IsDigit(char32_t character) { return character >= '0' && character <= '9'; }

// Han characters lie above this bound and so are not word parts, which is what lets a line end
// between two of them.
bool IsWordPart(char32_t character) {
  constexpr char32_t kEndOfAlphabets = 0x530;
  return IsIn(kInsideWords, character) || (character < kEndOfAlphabets && QChar::isLetterOrNumber(character));
}

// Where the line that begins at `first` ends.
size_t LineEnd(const std::vector<Glyph>& glyphs, size_t first, float room) {
  // While lastBreak equals `first`, no place to break has been found yet.
  size_t lastBreak = first;
  float width = 0;
  for (size_t at = first; at < glyphs.size(); ++at) {
    if (at > first && CanBreakBetween(glyphs[at - 1].character, glyphs[at].character)) lastBreak = at;
    width += glyphs[at].advance;
    // A space may hang over the edge, and the first glyph is taken however wide it is, so each
    // line moves on by at least one. With room for 60 and glyphs of 24, "ab cd" passes 60 at the
    // space, goes on to "c" and ends before it, at 3.
    if (width > room + kTolerance && at > first && glyphs[at].character != ' ') {
      // A word wider than the whole line has no break in it and is cut at the glyph that does not
      // fit.
      return lastBreak > first ? lastBreak : at;
    }
  }
  return glyphs.size();
}

// Takes the bytes as they lie in memory, so the values must be plain ones without padding or
// pointers to their content.
template <class... Values>
void AppendBytes(std::string& key, const Values&... values) {
  (key.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
}

// Faces up to this many pixels are blended by the game, to the pixel as Qt blends them; in larger ones a few pixels
// came out a level apart, so Qt draws those.
constexpr double kLargestBlendedFace = 64;

// QFont takes whole pixels only, and at least one; Face goes through QRawFont to get sizes in
// between.
QFont SizedFont(double pixels, bool bold) {
  QFont font = GameFont();
  font.setPixelSize(std::max(ToInt(std::round(pixels)), 1));
  font.setBold(bold);
  return font;
}

QString AsString(char32_t character) { return QString::fromUcs4(&character, 1); }

// Each channel of `x` times `a` over 255, rounded as Qt's raster engine rounds it.
inline uint32_t ByteMul(uint32_t x, uint32_t a) {
  // Spreads the four channels over lanes of 16 bits, to multiply them all at once: 255 * 255 =
  // 65025 still fits a lane.
  uint64_t t = ((uint64_t{x} | (uint64_t{x} << 24)) & 0x00ff00ff00ff00ffULL) * a;
  // Divides by 255 without a division. For 200 * 128 = 25600 it adds 100 and 128 and shifts 25828
  // down to 100; a factor of 255 gives each channel back unchanged.
  t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
  t &= 0x00ff00ff00ff00ffULL;
  return static_cast<uint32_t>(t) | static_cast<uint32_t>(t >> 24);
}

// A premultiplied colour over a pixel, through `coverage` of it.
inline void BlendPixel(uint32_t& pixel, uint32_t color, uint32_t coverage) {
  // No channel can overflow into the next: in a premultiplied colour none exceeds the alpha, and
  // what is left of the pixel is at most 255 less that alpha.
  const uint32_t source = ByteMul(color, coverage);
  pixel = source + ByteMul(pixel, 255 - (source >> 24));
}

// The vector code and the plain loop must give the same pixels, since which of them handles a
// pixel depends only on its place in the row and on the processor built for.
void BlendRow(uint32_t* pixels, const uint8_t* coverage, int count, uint32_t color) {
  const bool opaque = color >> 24 == 255;
  int at = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80), full = _mm_set1_epi16(0xff);
  const __m128i colors = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);  // two pixels' channels
  // Each channel times each coverage over 255, rounded as in ByteMul.
  const auto multiply = [&](__m128i channels, __m128i factors) {
    // Only the low 16 bits of each product are kept, which is all of it, as the factors are at
    // most 255.
    const __m128i t = _mm_mullo_epi16(channels, factors);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
  };
  // The four pixels from `first`.
  const auto blendFour = [&](int first) {
    uint32_t four;
    std::memcpy(&four, coverage + first, 4);
    if (four == 0) return;
    __m128i* place = reinterpret_cast<__m128i*>(pixels + first);
    // Full coverage by an opaque colour leaves nothing of what was there, so the pixels are not
    // even read.
    if (four == 0xffffffff && opaque) {
      _mm_storeu_si128(place, _mm_set1_epi32(static_cast<int>(color)));
      return;
    }
    // Each coverage in the four channels of its pixel, two pixels to a register.
    const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
    const __m128i doubled = _mm_unpacklo_epi16(words, words);
    const __m128i factors[2] = {_mm_unpacklo_epi32(doubled, doubled), _mm_unpackhi_epi32(doubled, doubled)};
    const __m128i destination = _mm_loadu_si128(place);
    __m128i result[2];
    const __m128i halves[2] = {_mm_unpacklo_epi8(destination, zero), _mm_unpackhi_epi8(destination, zero)};
    for (int pair = 0; pair < 2; ++pair) {
      const __m128i source = multiply(colors, factors[pair]);
      // An opaque colour's alpha, so covered, is the coverage itself.
      const __m128i alpha = opaque ? factors[pair] : _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xff), 0xff);
      result[pair] = _mm_add_epi16(source, multiply(halves[pair], _mm_sub_epi16(full, alpha)));
    }
    // The sums are at most 255, for the reason given by BlendPixel's arithmetic, so packing them
    // to bytes loses nothing.
    _mm_storeu_si128(place, _mm_packus_epi16(result[0], result[1]));
  };
  // Most of a glyph's square is empty: sixteen pixels that it does not cover are passed over at once.
  for (; at + 16 <= count; at += 16) {
    const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(coverage + at));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, zero)) == 0xffff) continue;
    for (int four = 0; four < 16; four += 4) blendFour(at + four);
  }
  for (; at + 4 <= count; at += 4) blendFour(at);
#endif
  // Takes the last three pixels or fewer after the vector code, or the whole row where there is
  // none.
  for (; at < count; ++at) {
    if (const uint32_t part = coverage[at]; part == 255 && opaque) {
      pixels[at] = color;
    } else if (part != 0) {
      BlendPixel(pixels[at], color, part);
    }
  }
}

}  // namespace

// The punctuation rules come first and overrule the rest. The number units need rules of their own
// because they are no word parts: the last line alone would let "1001" part from its "万".
bool CanBreakBetween(char32_t before, char32_t after) {
  if (IsIn(kNeverFirst, after) || IsIn(kNeverLast, before)) return false;
  if (IsDigit(before) && IsIn(kNumberUnits, after)) return false;
  if (IsIn(kNumberUnits, before) && IsIn(kInsideWords, after)) return false;  // "1001万/2002万" is one figure
  return !IsWordPart(before) || !IsWordPart(after);
}

QFont GameFont() {
  // What the game's type lacks, the emoji that a player may type above all, comes from the colour emoji font.
  QFont font;
  font.setFamilies({"LXGW WenKai", "Noto Color Emoji"});
  // Unhinted glyphs keep their proportions at every size, which Shape relies on when it scales one
  // measured advance.
  font.setHintingPreference(QFont::PreferNoHinting);
  // Grey antialiasing gives one coverage for a whole pixel, which is all that Rasterise reads from
  // the alpha.
  font.setStyleStrategy(QFont::NoSubpixelAntialias);
  return font;
}

std::shared_ptr<const TextBlock> Typesetter::Set(const std::string& text, const TextFormat& format) {
  std::string key = text;
  // Every field of the format is in the key; a new field that changes the result must be added
  // here, or texts set differently would share a block. The tail has a fixed length, so it cannot
  // be confused with the text before it.
  AppendBytes(key, format.size, format.width, format.wrap, format.literal, format.smallest);
  return blocks_.Get(key, key.size() + kEntryCost, [&] {
    if (format.literal) {
      // A literal text becomes a single run, with its tags left as plain characters. The flag
      // keeps the next call from taking this for the parsed form of the same text.
      parsed_ = {text, {TextRun{.text = text}}, true};
    } else if (parsed_.text != text || parsed_.literal) {
      parsed_ = {text, ParseRichText(text), false};
    }
    const std::vector<TextRun>& runs = parsed_.runs;
    // Wrapped text never shrinks: it grows in lines instead.
    if (format.wrap) return std::make_shared<const TextBlock>(Compose(runs, format, 0));
    float largest = format.size;
    // The size at which the largest run starts decides how many steps of shrinking can still
    // change anything.
    for (const TextRun& run : runs) largest = std::max(largest, std::min(run.size.value_or(0), kLargestTaggedText));
    for (float reduction = 0;; ++reduction) {
      // Composed without a width, so that lines end only at newlines and the block's width is what
      // the text would take.
      TextBlock block = Compose(runs, {.size = format.size, .smallest = format.smallest}, reduction);
      // Each round takes one unit off, until the text fits or the largest run is at the floor.
      // From 24 with a floor of 21 that is four rounds at most, and the last is returned even if
      // it is still too wide.
      if (block.width <= format.width + kTolerance || largest - reduction <= format.smallest) {
        return std::make_shared<const TextBlock>(std::move(block));
      }
    }
  });
}

// A paragraph may span several runs, so its pieces and its key are gathered until a newline or the
// end of the text closes it. The block has at least one line, even for an empty text.
TextBlock Typesetter::Compose(const std::vector<TextRun>& runs, const TextFormat& format, float reduction) {
  TextBlock block;
  std::vector<TextRun> paragraph;
  std::string key;
  const auto finishParagraph = [&] {
    AppendBytes(key, format.size, format.width, reduction, format.smallest);
    const auto make = [&] { return BreakParagraph(paragraph, format, reduction); };
    for (auto& line : paragraphs_.Get(key, key.size() + kEntryCost, make)) {
      block.width = std::max(block.width, line->width);
      block.sizes += line->size;
      block.lines.push_back(std::move(line));
    }
    // Cleared only now, because `make` reads the paragraph by reference.
    paragraph.clear();
    key.clear();
  };
  for (const TextRun& run : runs) {
    for (std::string_view rest = run.text; !rest.empty();) {
      const std::string_view piece = rest.substr(0, rest.find('\n'));
      if (!piece.empty()) {
        paragraph.push_back({std::string(piece), run.color, run.size, run.bold});
        key.append(piece).append(1, '\n').append(run.color).append(1, '\n');
        // -1 stands for a run without a size of its own, so that it differs from one tagged with
        // the format's size.
        AppendBytes(key, run.size.value_or(-1), run.bold);
      }
      // The piece is shorter than the rest only if a newline follows it. Two newlines in a row
      // close an empty paragraph, which makes a blank line.
      if (piece.size() < rest.size()) finishParagraph();
      // Drops the newline along with the piece; the minimum is for the last piece, which has none
      // after it.
      rest.remove_prefix(std::min(piece.size() + 1, rest.size()));
    }
  }
  // A break at the very end opens no further line.
  if (!paragraph.empty() || block.lines.empty()) finishParagraph();
  return block;
}

Typesetter::Lines Typesetter::BreakParagraph(const std::vector<TextRun>& runs, const TextFormat& format,
                                             float reduction) {
  // Shrinks down to the floor, but leaves a size that is already below it. With a floor of 21 and
  // a reduction of 5, 30 becomes 25, 24 becomes 21 and 18 stays 18.
  const auto reduced = [&](float size) { return std::max(size - reduction, std::min(size, format.smallest)); };
  std::vector<Glyph> glyphs;
  for (const TextRun& run : runs) {
    const float size = reduced(run.size ? std::clamp(*run.size, kSmallestText, kLargestTaggedText) : format.size);
    const auto tone = Engine::Current().screens().theme().TextTone(run.color);
    for (const char32_t character : QString::fromStdString(run.text).toStdU32String()) {
      // Newlines are gone by now, as Compose split the text at them; other control characters are
      // dropped.
      if (character < ' ' && character != '\t') continue;
      // A tab becomes a full-width space, which, unlike a plain one, is not stripped at the end of
      // a line.
      glyphs.push_back(Shape(character == '\t' ? U'　' : character, size, run.bold));
      // Without a tone the glyph keeps no colour, and Draw gives it the one for the whole text.
      if (tone) glyphs.back().color = Legible(*tone);
    }
  }

  Lines lines;
  size_t first = 0;
  // Runs at least once, so that a paragraph without glyphs still makes an empty line.
  do {
    size_t end = LineEnd(glyphs, first, format.width);
    // A character left alone on the last line takes the one before it along, where that may open a line.
    if (glyphs.size() - end == 1 && end - first > 2 && glyphs.back().character != ' ' &&
        glyphs[end - 1].character != ' ' && CanBreakBetween(glyphs[end - 2].character, glyphs[end - 1].character)) {
      // Seven glyphs broken as six and one become five and two. The test above leaves at least two
      // glyphs on the shortened line.
      --end;
    }
    TextLine line{.glyphs = {glyphs.begin() + first, glyphs.begin() + end}};
    while (!line.glyphs.empty() && line.glyphs.back().character == ' ') line.glyphs.pop_back();
    // Measured after the spaces at the end are gone, so they do not widen the line or shift text
    // that is aligned by its width.
    for (const Glyph& glyph : line.glyphs) {
      line.width += glyph.advance;
      line.size = std::max(line.size, glyph.size);
    }
    // A blank line needs a size too, or it would add nothing to the block's height.
    if (line.glyphs.empty()) line.size = reduced(format.size);
    lines.push_back(std::make_shared<const TextLine>(std::move(line)));
    // Goes on from the break, not from the stripped line's length, so the dropped spaces do not
    // come back on the next line.
    first = end;
  } while (first < glyphs.size());
  return lines;
}

// Keeps each character at size 1 for each weight and scales a copy: an advance of 64 at the
// measuring size is kept as 0.5 and comes to 12 at size 24.
Glyph Typesetter::Shape(char32_t character, float size, bool bold) {
  const auto [entry, isNew] = unitGlyphs_[bold].try_emplace(character);
  if (isNew) {
    const QRawFont face = Face(kMeasuringSize, bold);
    const QString text = AsString(character);
    const uint32_t index = face.glyphIndexesForString(text).value(0);
    // For a character that the typeface lacks, the width comes from the QFont, which finds a
    // substitute font as it will when the character is drawn.
    const double advance = index ? face.advancesForGlyphIndexes({index}, QRawFont::UseDesignMetrics).value(0).x()
                                 : QFontMetricsF(SizedFont(kMeasuringSize, bold)).horizontalAdvance(text);
    entry->second = {character, index, 1, static_cast<float>(advance / kMeasuringSize), bold};
  }
  Glyph glyph = entry->second;
  glyph.size = size;
  glyph.advance *= size;
  return glyph;
}

QRawFont Typesetter::Face(double pixels, bool bold) {
  // Sizes are rounded to a quarter of a pixel, so that near ones share a face and its glyph masks:
  // 18.1 becomes 18 and 18.2 becomes 18.25.
  const double rounded = std::max(std::round(pixels * 4) / 4, 1.0);
  std::string key;
  AppendBytes(key, rounded, bold);
  return faces_.Get(key, 1, [&] {
    QRawFont face = QRawFont::fromFont(SizedFont(kMeasuringSize, bold));
    face.setPixelSize(rounded);
    return face;
  });
}

// `x` runs on through all pieces, so the positions in each run already count from the start of the
// line.
std::vector<Typesetter::Piece> Typesetter::Place(const TextLine& line, double scale) {
  std::vector<Piece> pieces;
  double x = 0;
  for (auto glyph = line.glyphs.begin(); glyph != line.glyphs.end();) {
    const Glyph& first = *glyph;
    Piece& piece = pieces.emplace_back(Piece{.color = first.color, .at = {x, 0}});
    if (!first.index) {
      piece.font = SizedFont(first.size * scale, first.bold);
      piece.character = AsString(first.character);
      x += glyph++->advance * scale;
      continue;
    }
    QList<quint32> indexes;
    QList<QPointF> positions;
    // The first glyph always matches itself, so the outer loop moves on with each piece.
    for (; glyph != line.glyphs.end() && glyph->index && glyph->size == first.size && glyph->bold == first.bold &&
           glyph->color == first.color;
         ++glyph) {
      indexes.append(glyph->index);
      positions.append({x, 0});
      // Spacing follows the exact size, not the face's rounded one, so the drawn line keeps the
      // width it was set with.
      x += glyph->advance * scale;
    }
    piece.run.setRawFont(Face(first.size * scale, first.bold));
    // Read back from the face, as the masks are kept under its rounded size.
    piece.pixels = piece.run.rawFont().pixelSize();
    piece.bold = first.bold;
    piece.run.setGlyphIndexes(indexes);
    piece.run.setPositions(positions);
  }
  return pieces;
}

// `x` and `y` are the fraction of a pixel, in 64ths. The result is trimmed to the pixels that the
// glyph touches.
Typesetter::Coverage Typesetter::Rasterise(const QRawFont& face, uint32_t index, int x, int y) {
  // Drawn in opaque white on nothing, each pixel's alpha is the glyph's coverage of it: on a picture of its box, with
  // room for the fraction and the edge that antialiasing adds.
  const QRect box = face.boundingRect(index).toAlignedRect().adjusted(-2, -2, 3, 3);
  if (box.isEmpty()) return {};
  QImage scratch(box.size(), QImage::Format_ARGB32_Premultiplied);
  scratch.fill(Qt::transparent);
  QGlyphRun run;
  run.setRawFont(face);
  run.setGlyphIndexes({index});
  run.setPositions({QPointF()});
  QPainter painter(&scratch);
  painter.setPen(Qt::white);
  painter.drawGlyphRun(QPointF(-box.topLeft()) + QPointF(x, y) / 64, run);
  painter.end();
  // The bounds start inside out, so the first covered pixel sets all four, and a negative `right`
  // afterwards means a blank glyph, such as a space.
  int left = box.width(), top = box.height(), right = -1, bottom = -1;
  for (int row = 0; row < box.height(); ++row) {
    const auto* pixels = reinterpret_cast<const uint32_t*>(scratch.constScanLine(row));
    for (int column = 0; column < box.width(); ++column) {
      if (pixels[column] >> 24 == 0) continue;
      left = std::min(left, column), right = std::max(right, column);
      top = std::min(top, row), bottom = std::max(bottom, row);
    }
  }
  if (right < 0) return {};
  const QRect covered(QPoint(left, top), QPoint(right, bottom));
  // The offset counts from the pixel that holds the glyph's position, so one mask serves wherever
  // the fraction is the same.
  Coverage coverage{covered.topLeft() + box.topLeft(), covered.width(), covered.height()};
  coverage.alpha.reserve(size_t(coverage.width) * coverage.height);
  for (int row = covered.top(); row <= covered.bottom(); ++row) {
    const auto* pixels = reinterpret_cast<const uint32_t*>(scratch.constScanLine(row));
    int first = coverage.width, end = 0;
    for (int column = covered.left(); column <= covered.right(); ++column) {
      coverage.alpha.push_back(static_cast<uint8_t>(pixels[column] >> 24));
      if (pixels[column] >> 24) first = std::min(first, column - left), end = column - left + 1;
    }
    // The end is exclusive: coverages of 0, 0, 90, 255, 0 give 2 and 4. A row without any gives 0
    // and 0.
    coverage.rows.emplace_back(std::min(first, end), end);
  }
  return coverage;
}

const Typesetter::Fractions& Typesetter::FractionsOf(const Piece& piece) {
  // May empty the map on any call, so a reference got earlier must not be used after another call.
  if (fractions_.size() >= kFacesKept) fractions_.clear();
  const auto [entry, isNew] = fractions_.try_emplace({std::bit_cast<uint64_t>(piece.pixels), piece.bold});
  if (isNew) {
    // Qt draws a glyph at a few fractions of a pixel and rounds the rest to them: a glyph of many strokes, drawn at
    // each 64th, comes out the same at those that Qt takes for one.
    const QRawFont& face = piece.run.rawFont();
    uint32_t probe = face.glyphIndexesForString(QStringLiteral("永")).value(0);
    if (probe == 0) probe = face.glyphIndexesForString(QStringLiteral("W")).value(0);
    std::vector<Coverage> drawn;
    for (int fraction = 0; fraction < 64; ++fraction) {
      drawn.push_back(Rasterise(face, probe, fraction, 0));
      // The search ends at the latest at the drawing just added. If fractions 0 to 15 look alike,
      // all of them map to 0.
      entry->second[fraction] = static_cast<uint8_t>(std::ranges::find(drawn, drawn.back()) - drawn.begin());
    }
  }
  return entry->second;
}

std::shared_ptr<const Typesetter::Coverage> Typesetter::CoverageOf(const Piece& piece, uint32_t index, int x, int y) {
  const CoverageKey key{std::bit_cast<uint64_t>(piece.pixels), index, piece.bold, FractionsOf(piece)[x], y};
  // The cost is needed before the glyph is drawn, so it is an estimate: at 18 pixels a square of
  // 23, 529 bytes, and 593 with the entry's own cost.
  const size_t most = size_t(std::ceil(piece.pixels * 1.25)) * size_t(std::ceil(piece.pixels * 1.25));
  return coverage_.Get(key, most + kEntryCost, [&] {
    // Drawn at the fraction in the key, not at the one asked for, so that the mask does not depend
    // on which caller came first.
    return std::make_shared<const Coverage>(Rasterise(piece.run.rawFont(), index, key.x, y));
  });
}

void Typesetter::Blend(const Piece& piece, QImage& image, QPointF baseline, QRgb premultiplied, const QRect& clip) {
  const QList<quint32> indexes = piece.run.glyphIndexes();
  const QList<QPointF> positions = piece.run.positions();
  // Every write below stays within this rectangle, even if the clip reaches past the image.
  const QRect bounds = clip & image.rect();
  auto* const bits = reinterpret_cast<uint32_t*>(image.bits());
  const qsizetype stride = image.bytesPerLine() / 4;
  for (qsizetype at = 0; at < indexes.size(); ++at) {
    // Where Qt places it: in 64ths of a pixel, cut towards zero.
    const QPointF place = baseline + positions[at];
    const int x = static_cast<int>(place.x() * 64), y = static_cast<int>(place.y() * 64);
    // The low six bits are the fraction and the rest the pixel: 10.3 becomes 659, which is pixel
    // 10 and 19 64ths. Below zero it holds too: -0.5 becomes -32, pixel -1 and 32 64ths.
    const auto coverage = CoverageOf(piece, indexes[at], x & 63, y & 63);
    const QRect covered(QPoint(x >> 6, y >> 6) + coverage->offset, QSize(coverage->width, coverage->height));
    const QRect painted = covered & bounds;
    if (painted.isEmpty()) continue;
    for (int row = painted.top(); row <= painted.bottom(); ++row) {
      const auto [first, end] = coverage->rows[row - covered.top()];
      // QRect's right edge is its last pixel, hence the 1 added to match the row's exclusive end.
      const int from = std::max(painted.left(), covered.left() + first),
                to = std::min(painted.right() + 1, covered.left() + end);
      if (from >= to) continue;
      BlendRow(bits + row * stride + from,
               coverage->alpha.data() + size_t(row - covered.top()) * coverage->width + (from - covered.left()),
               to - from, premultiplied);
    }
  }
}

void Typesetter::Draw(QPainter& painter, const std::shared_ptr<const TextLine>& line, QPointF baseline, double scale,
                      Color color, double opacity, const QRect* clip) {
  // Most lines are drawn again as they were, at the same scale: what they are made of is kept.
  const Placed placed =
      placed_.Get({line.get(), std::bit_cast<uint64_t>(scale)}, line->glyphs.size() + kEntryCost, [&] {
        // The pieces are held by a shared pointer, so the copy taken here is cheap and outlasts
        // the cache's entry while it is drawn.
        return Placed{line, std::make_shared<const std::vector<Piece>>(Place(*line, scale))};
      });
  // Qt takes 6,500 instructions to a glyph in its own blending: ours are blended here, where the painter draws
  // nothing but a plain pen over what is there, the same pixels as it makes.
  QImage* image = nullptr;
  // Blend knows nothing of transforms, composition modes or the painter's own opacity, so any of
  // these sends the line through Qt.
  if (clip && painter.device()->devType() == QInternal::Image && painter.transform().isIdentity() &&
      painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.opacity() == 1) {
    image = static_cast<QImage*>(painter.device());
    const QImage::Format format = image->format();
    // Both formats hold 32 bits a pixel that BlendPixel can take as premultiplied; in an opaque
    // pixel the alpha comes out at 255 again.
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) image = nullptr;
  }
  for (const Piece& piece : *placed.pieces) {
    QColor pen = ToQt(piece.color.value_or(color));
    pen.setAlphaF(pen.alphaF() * static_cast<float>(opacity));
    if (image && piece.character.isEmpty() && piece.pixels <= kLargestBlendedFace) {
      // As Qt makes its pen's colour premultiplied, from its 16 bits a channel.
      const QRgb premultiplied = pen.rgba64().premultiplied().toArgb32();
      // Zero means a fully transparent pen, which would change no pixel.
      if (premultiplied != 0) Blend(piece, *image, baseline, premultiplied, *clip);
      continue;
    }
    painter.setPen(pen);
    if (piece.character.isEmpty()) {
      painter.drawGlyphRun(baseline, piece.run);
    } else {
      painter.setFont(piece.font);
      // A lone character needs its own offset, whereas a glyph run has the offsets in its
      // positions.
      painter.drawText(baseline + piece.at, piece.character);
    }
  }
}

}  // namespace biluo
