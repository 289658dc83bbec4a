// Lines about the server's own troubles that may come with every request, as on a full disk.
#pragma once

#include <string_view>

namespace biluo {

// The first line of a kind is written at once; those of the same kind that follow within a minute are only counted,
// and the count is told with the next line of that kind that is written.
void LogSparingly(std::string_view kind, std::string_view line);

}  // namespace biluo
