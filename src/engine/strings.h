// Texts are UTF-8 in std::string; lengths that a rule tests count UTF-16 units.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "engine/numbers.h"

namespace biluo {

namespace detail {
inline void AppendPiece(std::string& text, std::string_view piece) { text += piece; }
template <class Number>
requires std::is_arithmetic_v<Number>
void AppendPiece(std::string& text, Number piece) {
  static_assert(!std::same_as<Number, bool>, "spell out what a bool should read as");
  if constexpr (std::same_as<Number, char>) {
    text += piece;
  } else if constexpr (std::floating_point<Number>) {
    text += NumberText(piece);
  } else {
    text += std::to_string(piece);
  }
}
}  // namespace detail

// Joins texts and numbers, the numbers in their default text: Cat("剩余次数:", tries).
template <class... Pieces>
std::string Cat(const Pieces&... pieces) {
  std::string text;
  (detail::AppendPiece(text, pieces), ...);
  return text;
}

inline bool Contains(std::string_view text, std::string_view piece) { return text.find(piece) != text.npos; }
int CountOf(std::string_view text, std::string_view piece);

// Keeps empty pieces: "a,,b," has four.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
// Replaces every occurrence, in one pass.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
std::string Trim(std::string_view text);
std::string Repeat(std::string_view piece, int count);
std::string PadLeft(std::string_view text, int length, char padding);

int Length(std::string_view text);
// Whether every character is one that the game's type draws in all its styles, so that none shows as a box: the
// letters of Chinese, Japanese kana, Latin, Greek and Cyrillic, digits and common punctuation. Emoji are not.
bool DrawnByGameType(std::string_view text);
bool DrawnByGameType(char32_t character);
// The characters from UTF-16 position `start` on, at most `length` units of them.
std::string Substring(std::string_view text, int start, int length = std::numeric_limits<int>::max());

}  // namespace biluo
