#pragma once

#include <string>

namespace biluo {

// A log longer than this many UTF-16 units is emptied before its next line.
inline constexpr int kLongestLog = 10000;

// The log less its oldest lines, once it has grown 20 past `maxLines`, and less its blank lines.
std::string TrimLog(const std::string& log, int maxLines);

}  // namespace biluo
