// The coloured sect tag that the shared bosses' rankings show after a fighter's name.
#pragma once

#include <string>

namespace biluo {

// "[<color=…>少林</color>]" for a sect that the rankings colour, and nothing for any other.
std::string SectTag(const std::string& art);

}  // namespace biluo
