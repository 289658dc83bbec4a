#include "game/ui/battle_log.h"

#include "engine/strings.h"

namespace biluo {
namespace {

constexpr int kSlackLines = 20;
constexpr int kInspectedLines = 5;

// Takes the first line, with its line break, off the text.
std::string_view TakeLine(std::string_view& text) {
  const std::string_view line = text.substr(0, text.find('\n'));
  text.remove_prefix(std::min(line.size() + 1, text.size()));
  return line;
}

// Moves the start of the log on for each tag that the line closes without opening it.
void NewMethod1(int64_t& start, std::string_view line) {
  for (const char* tag : {"color", "size", "b"})
    start += Contains(line, Cat("</", tag)) && !Contains(line, Cat("<", tag));
}

}  // namespace

std::string TrimLog(const std::string& log, int maxLines) {
  const int64_t pieces = CountOf(log, "\n") + 1;
  if (pieces <= kInspectedLines) return log;

  int64_t start = std::max<int64_t>(pieces - maxLines - kSlackLines, 0);
  std::string_view inspected = log;
  for (int line = 0; line < kInspectedLines; ++line) NewMethod1(start, TakeLine(inspected));
  if (start >= pieces) return "";

  std::string_view kept = log;
  for (int64_t line = 0; line < start; ++line) TakeLine(kept);
  return Replace(Cat(kept, "\n"), "\n\n", "\n");
}

}  // namespace biluo
