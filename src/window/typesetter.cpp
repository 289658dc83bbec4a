#include "window/typesetter.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <bit>

#include "engine/engine.h"
#include "engine/numbers.h"
#include "window/colors.h"

namespace biluo {
namespace {

constexpr float kLargestTaggedText = 48;
constexpr int kMeasuringSize = 128;
constexpr float kTolerance = 0.05f;  // a text must fit the width that it asked for, whatever the rounding
constexpr size_t kEntryCost = 64;

constexpr std::u32string_view kNeverFirst = U" ,.;:!?%)]}，。、；：！？）】》」』”’…％～·";
constexpr std::u32string_view kNeverLast = U"([{（【《「『“‘";
constexpr std::u32string_view kInsideWords = U"._'+-*/:";
constexpr std::u32string_view kNumberUnits = U"万亿";

bool IsIn(std::u32string_view set, char32_t character) { return set.find(character) != set.npos; }
bool IsDigit(char32_t character) { return character >= '0' && character <= '9'; }

bool IsWordPart(char32_t character) {
  constexpr char32_t kEndOfAlphabets = 0x530;
  return IsIn(kInsideWords, character) || (character < kEndOfAlphabets && QChar::isLetterOrNumber(character));
}

// Where the line that begins at `first` ends.
size_t LineEnd(const std::vector<Glyph>& glyphs, size_t first, float room) {
  size_t lastBreak = first;
  float width = 0;
  for (size_t at = first; at < glyphs.size(); ++at) {
    if (at > first && CanBreakBetween(glyphs[at - 1].character, glyphs[at].character)) lastBreak = at;
    width += glyphs[at].advance;
    if (width > room + kTolerance && at > first && glyphs[at].character != ' ') {
      return lastBreak > first ? lastBreak : at;
    }
  }
  return glyphs.size();
}

template <class... Values>
void AppendBytes(std::string& key, const Values&... values) {
  (key.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
}

QFont SizedFont(double pixels, bool bold) {
  QFont font = GameFont();
  font.setPixelSize(std::max(ToInt(std::round(pixels)), 1));
  font.setBold(bold);
  return font;
}

QString AsString(char32_t character) { return QString::fromUcs4(&character, 1); }

}  // namespace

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
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::NoSubpixelAntialias);
  return font;
}

std::shared_ptr<const TextBlock> Typesetter::Set(const std::string& text, const TextFormat& format) {
  std::string key = text;
  AppendBytes(key, format.size, format.width, format.wrap, format.literal, format.smallest);
  return blocks_.Get(key, key.size() + kEntryCost, [&] {
    if (format.literal) {
      parsed_ = {text, {TextRun{.text = text}}, true};
    } else if (parsed_.text != text || parsed_.literal) {
      parsed_ = {text, ParseRichText(text), false};
    }
    const std::vector<TextRun>& runs = parsed_.runs;
    if (format.wrap) return std::make_shared<const TextBlock>(Compose(runs, format, 0));
    float largest = format.size;
    for (const TextRun& run : runs) largest = std::max(largest, std::min(run.size.value_or(0), kLargestTaggedText));
    for (float reduction = 0;; ++reduction) {
      TextBlock block = Compose(runs, {.size = format.size, .smallest = format.smallest}, reduction);
      if (block.width <= format.width + kTolerance || largest - reduction <= format.smallest) {
        return std::make_shared<const TextBlock>(std::move(block));
      }
    }
  });
}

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
    paragraph.clear();
    key.clear();
  };
  for (const TextRun& run : runs) {
    for (std::string_view rest = run.text; !rest.empty();) {
      const std::string_view piece = rest.substr(0, rest.find('\n'));
      if (!piece.empty()) {
        paragraph.push_back({std::string(piece), run.color, run.size, run.bold});
        key.append(piece).append(1, '\n').append(run.color).append(1, '\n');
        AppendBytes(key, run.size.value_or(-1), run.bold);
      }
      if (piece.size() < rest.size()) finishParagraph();
      rest.remove_prefix(std::min(piece.size() + 1, rest.size()));
    }
  }
  // A break at the very end opens no further line.
  if (!paragraph.empty() || block.lines.empty()) finishParagraph();
  return block;
}

Typesetter::Lines Typesetter::BreakParagraph(const std::vector<TextRun>& runs, const TextFormat& format,
                                             float reduction) {
  const auto reduced = [&](float size) { return std::max(size - reduction, std::min(size, format.smallest)); };
  std::vector<Glyph> glyphs;
  for (const TextRun& run : runs) {
    const float size = reduced(run.size ? std::clamp(*run.size, kSmallestText, kLargestTaggedText) : format.size);
    const auto tone = Engine::Current().screens().theme().TextTone(run.color);
    for (const char32_t character : QString::fromStdString(run.text).toStdU32String()) {
      if (character < ' ' && character != '\t') continue;
      glyphs.push_back(Shape(character == '\t' ? U'　' : character, size, run.bold));
      if (tone) glyphs.back().color = Legible(*tone);
    }
  }

  Lines lines;
  size_t first = 0;
  do {
    size_t end = LineEnd(glyphs, first, format.width);
    // A character left alone on the last line takes the one before it along, where that may open a line.
    if (glyphs.size() - end == 1 && end - first > 2 && glyphs.back().character != ' ' &&
        glyphs[end - 1].character != ' ' && CanBreakBetween(glyphs[end - 2].character, glyphs[end - 1].character)) {
      --end;
    }
    TextLine line{.glyphs = {glyphs.begin() + first, glyphs.begin() + end}};
    while (!line.glyphs.empty() && line.glyphs.back().character == ' ') line.glyphs.pop_back();
    for (const Glyph& glyph : line.glyphs) {
      line.width += glyph.advance;
      line.size = std::max(line.size, glyph.size);
    }
    if (line.glyphs.empty()) line.size = reduced(format.size);
    lines.push_back(std::make_shared<const TextLine>(std::move(line)));
    first = end;
  } while (first < glyphs.size());
  return lines;
}

Glyph Typesetter::Shape(char32_t character, float size, bool bold) {
  const auto [entry, isNew] = unitGlyphs_[bold].try_emplace(character);
  if (isNew) {
    const QRawFont face = Face(kMeasuringSize, bold);
    const QString text = AsString(character);
    const uint32_t index = face.glyphIndexesForString(text).value(0);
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
  const double rounded = std::max(std::round(pixels * 4) / 4, 1.0);
  std::string key;
  AppendBytes(key, rounded, bold);
  return faces_.Get(key, 1, [&] {
    QRawFont face = QRawFont::fromFont(SizedFont(kMeasuringSize, bold));
    face.setPixelSize(rounded);
    return face;
  });
}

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
    for (; glyph != line.glyphs.end() && glyph->index && glyph->size == first.size && glyph->bold == first.bold &&
           glyph->color == first.color;
         ++glyph) {
      indexes.append(glyph->index);
      positions.append({x, 0});
      x += glyph->advance * scale;
    }
    piece.run.setRawFont(Face(first.size * scale, first.bold));
    piece.run.setGlyphIndexes(indexes);
    piece.run.setPositions(positions);
  }
  return pieces;
}

void Typesetter::Draw(QPainter& painter, const std::shared_ptr<const TextLine>& line, QPointF baseline, double scale,
                      Color color, double opacity) {
  // Most lines are drawn again as they were, at the same scale: what they are made of is kept.
  const Placed placed =
      placed_.Get({line.get(), std::bit_cast<uint64_t>(scale)}, line->glyphs.size() + kEntryCost, [&] {
        return Placed{line, std::make_shared<const std::vector<Piece>>(Place(*line, scale))};
      });
  for (const Piece& piece : *placed.pieces) {
    QColor pen = ToQt(piece.color.value_or(color));
    pen.setAlphaF(pen.alphaF() * static_cast<float>(opacity));
    painter.setPen(pen);
    if (piece.character.isEmpty()) {
      painter.drawGlyphRun(baseline, piece.run);
    } else {
      painter.setFont(piece.font);
      painter.drawText(baseline + piece.at, piece.character);
    }
  }
}

}  // namespace biluo
