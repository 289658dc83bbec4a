#include "engine/rich_text.h"

#include "engine/strings.h"

namespace biluo {
namespace {

constexpr size_t kLongestTag = 24;
// Put after a '<' by Literal: that bracket opens no tag, and the mark itself is dropped.
constexpr char kLiteralMark = '\x1f';
constexpr char kLiteralBracket[] = {'<', kLiteralMark, '\0'};

// The tags that are open at a point of a text.
class OpenTags {
 public:
  // False when what stands between the brackets is not a tag.
  bool Take(std::string_view tag) {
    if (tag == "b" || tag == "/b") {
      bold_ = std::max(bold_ + (tag == "b" ? 1 : -1), 0);
    } else if (tag == "/color") {
      if (!colors_.empty()) colors_.pop_back();
    } else if (tag == "/size") {
      if (!sizes_.empty()) sizes_.pop_back();
    } else if (tag.starts_with("color=")) {
      colors_.push_back(Trim(Replace(tag.substr(6), "\"", "")));
    } else if (const auto size = tag.starts_with("size=") ? ParseFloat(tag.substr(5)) : std::nullopt) {
      sizes_.push_back(*size);
    } else {
      return false;
    }
    return true;
  }

  TextRun Run(std::string_view text) const {
    return {std::string(text), colors_.empty() ? "" : colors_.back(),
            sizes_.empty() ? std::nullopt : std::optional(sizes_.back()), bold_ > 0};
  }

 private:
  std::vector<std::string> colors_;
  std::vector<float> sizes_;
  int bold_ = 0;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
  std::vector<TextRun> runs;
  OpenTags tags;
  TextRun run;
  const auto finishRun = [&](std::string_view piece) {
    run.text = Contains(piece, kLiteralBracket) ? Replace(piece, kLiteralBracket, "<") : std::string(piece);
    if (!piece.empty()) runs.push_back(std::move(run));
    run = tags.Run("");
  };
  size_t runStart = 0;
  for (size_t open = text.find('<'); open != text.npos; open = text.find('<', open + 1)) {
    const std::string_view rest = text.substr(open + 1, kLongestTag);
    if (rest.starts_with(kLiteralMark)) continue;
    const size_t length = rest.find_first_of("<>");
    if (length == rest.npos || rest[length] != '>' || !tags.Take(rest.substr(0, length))) continue;
    finishRun(text.substr(runStart, open - runStart));
    runStart = open + length + 2;
  }
  finishRun(text.substr(runStart));
  return runs;
}

std::string PlainText(std::string_view text) {
  std::string plain;
  for (const TextRun& run : ParseRichText(text)) plain += run.text;
  return plain;
}

std::string Literal(std::string_view text) {
  std::string literal;
  literal.reserve(text.size());
  for (const char byte : text) {
    if (byte == kLiteralMark) continue;  // the text's own, which would be taken for one of these
    literal += byte;
    if (byte == '<') literal += kLiteralMark;
  }
  return literal;
}

std::string Colored(std::string_view color, std::string_view text) {
  return Cat("<color=", color, ">", text, "</color>");
}

}  // namespace biluo
