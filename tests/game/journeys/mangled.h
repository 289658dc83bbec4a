#pragma once

#include <string>
#include <string_view>

#include "engine/random.h"
#include "engine/strings.h"

namespace biluo {

// The text with noise in a few places, or cut short.
inline std::string Mangled(std::string text) {
  if (text.empty() || RandomInt(0, 3) == 0) return text.substr(0, RandomIndex(ToInt(text.size())));
  constexpr std::string_view kNoise = "-9e\"{}[],:#<x";
  for (int count = RandomInt(1, 3); count > 0; --count) {
    text[RandomIndex(ToInt(text.size()))] = kNoise[RandomIndex(kNoise.size())];
  }
  return text;
}

}  // namespace biluo
