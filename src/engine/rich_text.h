// Display texts know <color=…>, <size=…> and <b>, nested or unbalanced. Any other <…> is shown as it stands.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace biluo {

struct TextRun {
  std::string text;
  std::string color;  // as written in the tag; empty for the text's own
  std::optional<float> size;
  bool bold = false;

  bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view text);
// What a reader sees: the text less its tags.
std::string PlainText(std::string_view text);

std::string Colored(std::string_view color, std::string_view text);

// Text from another player, such as a nickname, shown exactly as it stands wherever it is put: no tag in it takes
// effect. Made for display only; the marks it adds are no part of the text.
std::string Literal(std::string_view text);

}  // namespace biluo
