// Why a rule says no. A check returns one, or none to let the change go ahead, and changes nothing either way:
//
//   if (const auto refusal = CheckDrink(well)) return ShowRefusal(*refusal);
#pragma once

#include <string>

namespace biluo {

struct Refusal {
  std::string name = {};    // of the goods at fault, for a caller with words of its own
  std::string text;         // such as "绿松石不足"; an empty text says no silently
  bool rolls = false;       // shown as a roll tip as well
  bool dialog = true;       // shown as a tip; a refusal that rolls without one is a roll tip alone
  bool rollsFirst = false;  // a refusal that rolls and is a tip too is logged before the tip
};

}  // namespace biluo
