/*
 * Text helpers that work straight on UTF-8 bytes. Searching, splitting, joining and replacing
 * compare raw bytes, while Length, Substring and PadLeft count UTF-16 units by asking
 * UnitsOpenedBy about each byte. DrawnByGameType decodes instead: TakeCharacter peels one
 * character at a time off the front of a view, and each is looked up in the table of ranges. No
 * state is kept between calls.
 */
#include "engine/strings.h"

#include <algorithm>

namespace biluo {
namespace {

// The UTF-16 units of the character that this byte opens; 0 for a continuation byte.
int UnitsOpenedBy(char byte) {
  // A plain char may be signed, and then no byte would reach 0xF0. With the cast, 0xE4 opens a
  // character of one unit and 0xF0 one that needs a surrogate pair, so two.
  const auto bits = static_cast<unsigned char>(byte);
  return (bits & 0xC0) == 0x80 ? 0 : bits >= 0xF0 ? 2 : 1;
}

struct CharacterRange {
  char32_t first, last;
};

// Each range lies wholly within the type's own characters; a test of the window holds them to that.
constexpr CharacterRange kDrawnRanges[] = {
    {0x20, 0x7E},     {0xA1, 0xAC},     {0xAE, 0xFF},     {0x391, 0x3A1},   {0x3A3, 0x3A9},   {0x3B1, 0x3C9},
    {0x410, 0x44F},   {0x2014, 0x2014}, {0x2018, 0x2019}, {0x201C, 0x201D}, {0x2026, 0x2026}, {0x3001, 0x3002},
    {0x3008, 0x3011}, {0x3041, 0x3096}, {0x30A1, 0x30FA}, {0x30FC, 0x30FE}, {0x4E00, 0x9FFF}, {0xFF01, 0xFF5E},
};

// The next character of a UTF-8 text, or U+FFFD for a broken sequence; the text moves past it.
char32_t TakeCharacter(std::string_view& text) {
  constexpr char32_t kBroken = 0xFFFD;
  const auto lead = static_cast<unsigned char>(text.front());
  const int trailing = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  // A stray continuation byte or a sequence cut off by the end costs a single byte, so a caller's
  // loop moves on. The text must not be empty, as front() has already been read.
  if (trailing < 0 || static_cast<int>(text.size()) <= trailing) {
    text.remove_prefix(1);
    return kBroken;
  }
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three trailing
  // bytes. E4 B8 AD starts as 4, becomes 0x138 and ends as 0x4E2D.
  char32_t character = trailing == 0 ? lead : lead & (0x3F >> trailing);
  for (int index = 1; index <= trailing; ++index) {
    const auto next = static_cast<unsigned char>(text[index]);
    if ((next & 0xC0) != 0x80) {
      // Stops short of the offending byte, which may itself open the next character.
      text.remove_prefix(index);
      return kBroken;
    }
    character = character << 6 | (next & 0x3F);
  }
  text.remove_prefix(trailing + 1);
  return character;
}

}  // namespace

bool DrawnByGameType(char32_t character) {
  return std::ranges::any_of(kDrawnRanges, [character](const CharacterRange& range) {
    return character >= range.first && character <= range.last;
  });
}

bool DrawnByGameType(std::string_view text) {
  while (!text.empty()) {
    // U+FFFD lies in none of the ranges, so broken UTF-8 makes the answer false. An empty text
    // gives true.
    if (!DrawnByGameType(TakeCharacter(text))) return false;
  }
  return true;
}

int CountOf(std::string_view text, std::string_view piece) {
  int count = 0;
  if (piece.empty()) return count;
  // The search resumes behind each match, so matches never overlap: "aa" is found once in "aaa".
  for (size_t at = text.find(piece); at != text.npos; at = text.find(piece, at + piece.size())) ++count;
  return count;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  for (size_t at; !separator.empty() && (at = text.find(separator)) != text.npos;) {
    pieces.emplace_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string text;
  for (const std::string& piece : pieces) {
    // Compares addresses, not contents, so a later piece equal to the first still gets its
    // separator.
    if (&piece != &pieces.front()) text += separator;
    text += piece;
  }
  return text;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  result.reserve(text.size());
  // Only the unread rest is searched, so inserted text is never replaced again: "a" to "aa" turns
  // "aa" into "aaaa".
  for (size_t at; !from.empty() && (at = text.find(from)) != text.npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::string Trim(std::string_view text) {
  constexpr std::string_view kBlanks[] = {" ", "\t", "\n", "\r", "\v", "\f", "\u00a0", "\u3000"};
  // Passes repeat until one removes nothing, since blanks can be mixed in any order and some are
  // several bytes long.
  for (size_t before = 0; before != text.size();) {
    before = text.size();
    for (const std::string_view blank : kBlanks) {
      if (text.starts_with(blank)) text.remove_prefix(blank.size());
      if (text.ends_with(blank)) text.remove_suffix(blank.size());
    }
  }
  return std::string(text);
}

std::string Repeat(std::string_view piece, int count) {
  std::string text;
  for (int index = 0; index < count; ++index) text += piece;
  return text;
}

std::string PadLeft(std::string_view text, int length, char padding) {
  return std::string(std::max(length - Length(text), 0), padding).append(text);
}

int Length(std::string_view text) {
  int units = 0;
  for (const char byte : text) units += UnitsOpenedBy(byte);
  return units;
}

std::string Substring(std::string_view text, int start, int length) {
  std::string result;
  int64_t position = 0;
  bool inside = false;
  for (const char byte : text) {
    if (const int units = UnitsOpenedBy(byte)) {
      // The sum is made in 64 bits because the default length would overflow an int. A character
      // is taken whole or not at all: with length 2, "a" followed by a two-unit character yields
      // just "a". Continuation bytes follow the decision made for their lead byte.
      inside = position >= start && position + units <= int64_t{start} + length;
      position += units;
    }
    if (inside) result += byte;
  }
  return result;
}

}  // namespace biluo
