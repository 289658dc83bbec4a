// Conversions and text forms of numbers. Game code never casts a float to an integer itself.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace biluo {

// Truncates toward zero; a value out of range gives the nearest end, NaN gives 0.
template <std::integral To, class From>
constexpr To Saturate(From value) {
  using Limits = std::numeric_limits<To>;
  if constexpr (std::floating_point<From>) {
    if (value != value) return 0;
    if (value >= static_cast<From>(Limits::max())) return Limits::max();
    if (value <= static_cast<From>(Limits::min())) return Limits::min();
  } else {
    if (std::cmp_greater(value, Limits::max())) return Limits::max();
    if (std::cmp_less(value, Limits::min())) return Limits::min();
  }
  return static_cast<To>(value);
}

constexpr int ToInt(auto value) { return Saturate<int>(value); }
constexpr int64_t ToLong(auto value) { return Saturate<int64_t>(value); }

// Sums and products for counters, which stop at the ends of int.
constexpr int SaturatingAdd(int counter, int64_t amount) { return ToInt(static_cast<double>(amount) + counter); }
constexpr int SaturatingMultiply(int left, int right) { return ToInt(int64_t{left} * right); }

// The default text: 7 significant digits for a float and 15 for a double, as "0.25", "500" or "1.234568E+07".
std::string NumberText(float value);
std::string NumberText(double value);

// Fixed point: the value is taken to its significant digits, then rounded with halves away from zero.
std::string Fixed(float value, int decimals);
std::string Fixed(double value, int decimals);

// The whole text, less surrounding white space, must be one finite number in the range of the type.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace biluo
