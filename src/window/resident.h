// What of the program's mapped files stays in its memory.
#pragma once

#include <functional>
#include <string_view>

namespace biluo {

// Unmaps the pages of the files that `which` picks, by path, from the process where they are clean: read-only
// private mappings of which no page was ever written. The pages stay in the system's page cache, and the next read
// of one maps it again, so nothing changes but what is resident. A mapping with a written page is left alone, since
// giving it back would lose what was written. Returns the kibibytes given back.
size_t GiveBackCleanPages(const std::function<bool(std::string_view path)>& which);

// Of the game's own program and of its type: the code that only the start ran, the relocations that the loader read,
// and the outlines of glyphs that the painter has cached since. What runs and is drawn next comes back by itself.
size_t GiveBackIdlePages();

}  // namespace biluo
