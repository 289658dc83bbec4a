// Breaks rich text into lines of placed glyphs, and draws them. All lengths are canvas units.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/look.h"
#include "engine/rich_text.h"
#include "window/cache.h"

class QPainter;

namespace biluo {

inline constexpr float kSmallestText = 21;
inline constexpr float kUnbounded = std::numeric_limits<float>::infinity();

struct Glyph {
  char32_t character = 0;
  uint32_t index = 0;  // in the game's typeface; 0 when that lacks the character
  float size = 0, advance = 0;
  bool bold = false;
  std::optional<Color> color;  // when it is not the text's own
};

struct TextLine {
  std::vector<Glyph> glyphs;
  float width = 0;
  float size = 0;  // of its largest glyph
};

struct TextBlock {
  std::vector<std::shared_ptr<const TextLine>> lines;
  float width = 0;
  float sizes = 0;  // of all lines together: times the line height, it is the block's height
};

struct TextFormat {
  float size = 24;
  float width = kUnbounded;
  bool wrap = true;                // otherwise the text shrinks to fit
  float smallest = kSmallestText;  // what it shrinks to at most
  bool literal = false;            // what a player typed has no tags
};

QFont GameFont();

// Whether a wrapped line may end between these two characters: not inside a word or a figure.
bool CanBreakBetween(char32_t before, char32_t after);

class Typesetter {
 public:
  std::shared_ptr<const TextBlock> Set(const std::string& text, const TextFormat& format);
  // `baseline` is in the painter's pixels, of which there are `scale` to a unit; `opacity` fades every colour. Given
  // the painter's clip, a rectangle, the glyphs of a painter on an image of 32 bits a pixel, set as `Paint` sets it,
  // are blended straight into it, the same pixels as Qt's raster engine makes.
  void Draw(QPainter& painter, const std::shared_ptr<const TextLine>& line, QPointF baseline, double scale, Color color,
            double opacity = 1, const QRect* clip = nullptr);

 private:
  using Lines = std::vector<std::shared_ptr<const TextLine>>;

  // A line made ready to draw at one scale: its glyphs in runs of one face and colour, placed from the baseline's
  // start.
  struct Piece {
    QGlyphRun run;
    double pixels = 0;  // the size of its face
    bool bold = false;
    std::optional<Color> color;
    QFont font;  // for a character that the game's typeface lacks, drawn alone
    QString character;
    QPointF at;  // of that character
  };
  struct Placed {
    std::shared_ptr<const TextLine> line;  // kept, so that its address names no other
    std::shared_ptr<const std::vector<Piece>> pieces;
  };
  struct PlacedAt {
    const TextLine* line;
    uint64_t scale;  // the bits of the double
    bool operator==(const PlacedAt&) const = default;
  };
  std::vector<Piece> Place(const TextLine& line, double scale);

  // What a glyph covers of each pixel, as Qt's raster engine draws it at a position of the same fraction of a pixel
  // (in 64ths), from the pixel that holds that position.
  struct Coverage {
    QPoint offset;
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    std::vector<std::pair<uint16_t, uint16_t>> rows;  // where each row's coverage begins and ends
    bool operator==(const Coverage&) const = default;
  };
  // For each 64th of a pixel, the least that Qt draws a face's glyphs at in the same way.
  using Fractions = std::array<uint8_t, 64>;
  struct CoverageKey {
    uint64_t pixels;  // the bits of the double
    uint32_t index;
    uint32_t bold;
    int32_t x, y;  // the fraction
    bool operator==(const CoverageKey&) const = default;
  };
  Coverage Rasterise(const QRawFont& face, uint32_t index, int x, int y);
  const Fractions& FractionsOf(const Piece& piece);
  std::shared_ptr<const Coverage> CoverageOf(const Piece& piece, uint32_t index, int x, int y);
  void Blend(const Piece& piece, QImage& image, QPointF baseline, QRgb premultiplied, const QRect& clip);

  TextBlock Compose(const std::vector<TextRun>& runs, const TextFormat& format, float reduction);
  Lines BreakParagraph(const std::vector<TextRun>& runs, const TextFormat& format, float reduction);
  Glyph Shape(char32_t character, float size, bool bold);
  QRawFont Face(double pixels, bool bold);

  // The text set last, parsed: a layout sets a changed text at least twice, for its widths and at the width it gets.
  struct Parsed {
    std::string text;
    std::vector<TextRun> runs;
    bool literal = false;
  } parsed_;
  std::unordered_map<char32_t, Glyph> unitGlyphs_[2];  // regular and bold, at size 1
  Cache<QRawFont> faces_{24};
  // Paragraphs are kept apart from whole texts, so that a log that gains a line sets only that line.
  Cache<Lines> paragraphs_{96 * 1024};
  Cache<std::shared_ptr<const TextBlock>> blocks_{192 * 1024};
  Cache<Placed, PlacedAt, BytesHash<PlacedAt>> placed_{64 * 1024};
  // Each glyph counted at a square of 1.25 times its face's size: some 220 glyphs of the fight's 18 pixels, and as
  // many kept from before.
  Cache<std::shared_ptr<const Coverage>, CoverageKey, BytesHash<CoverageKey>> coverage_{128 * 1024};
  std::map<std::pair<uint64_t, bool>, Fractions> fractions_;  // by the bits of a face's size, and its weight
};

}  // namespace biluo
