#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "drive/headless_game.h"

namespace biluo {

// The words of a line, quoted as in a shell; "#" opens a comment. Throws on an open quote.
std::vector<std::string> SplitWords(const std::string& line);

// Plays a script, one command a line (docs/architecture.md lists them). The first failure throws, naming its line.
void RunScript(std::istream& script, HeadlessGame& game, std::ostream& output,
               const std::function<void(const std::string& file)>& takeScreenshot);

}  // namespace biluo
