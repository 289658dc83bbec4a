/*
 * Turns amounts into short text by scaling the magnitude with the first unit whose threshold it
 * exceeds. Two helpers share one unit table, sorted from largest to smallest; the public functions
 * choose the decimals and, for the partner's forms, where 万 begins.
 */
#include "game/core/number_format.h"

#include <array>
#include <cmath>

#include "engine/strings.h"

namespace biluo {
namespace {

struct Unit {
  const char* name;
  double threshold;
  double factor;
};

// The two largest thresholds are floats, a little above the powers of ten.
constexpr std::array kUnits = {Unit{"秭", 1e24f, 1e-24}, Unit{"垓", 1e20f, 1e-20}, Unit{"京", 1e16, 1e-16},
                               Unit{"兆", 1e12, 1e-12},  Unit{"亿", 1e8, 1e-8},    Unit{"万", 1e4, 1e-4}};

// The decimals follow the table's order, 秭 first and 万 last, so ConvertNum2 gives 京 two and the
// others one.
template <class Number>
std::string WithUnit(Number number, const std::array<int, kUnits.size()>& decimals) {
  const double size = std::abs(number);
  for (size_t index = 0; index < kUnits.size(); ++index) {
    const Unit& unit = kUnits[index];
    // Strictly above: 10000 stays whole, 12345 scales to 1.2345. The cast rounds the threshold as
    // a float argument was rounded, so 1e16f equals it and stays in 兆.
    if (size > static_cast<Number>(unit.threshold)) return Fixed(size * unit.factor, decimals[index]) + unit.name;
  }
  return Fixed(size, 0);
}

// The partner's forms compare with single-precision thresholds, and write the sign.
std::string PartnerForm(double number, int decimals, float tenThousandsAbove) {
  const double size = std::abs(number);
  const std::string sign = number < 0 ? "-" : "";
  // Stops before 万, whose threshold is the caller's.
  for (size_t index = 0; index + 1 < kUnits.size(); ++index) {
    const Unit& unit = kUnits[index];
    if (size > static_cast<float>(unit.threshold)) return sign + Fixed(size * unit.factor, decimals) + unit.name;
  }
  if (size > tenThousandsAbove) return sign + Fixed(size * kUnits.back().factor, decimals) + kUnits.back().name;
  return sign + Fixed(size, 0);
}

}  // namespace

std::string PartnerNum2(double number) { return PartnerForm(number, 2, 1e6f); }
std::string PartnerNum0(double number) { return PartnerForm(number, 0, 1e4f); }

std::string ConvertNum2(double number) { return WithUnit(number, {1, 1, 2, 1, 1, 1}); }
std::string ConvertNum0(double number) { return WithUnit(number, {0, 0, 0, 0, 0, 0}); }
std::string ConvertNum3(double number) { return WithUnit(number, {1, 1, 2, 3, 3, 3}); }
std::string ConvertNum3_ALL(double number) { return WithUnit(number, {3, 3, 3, 3, 3, 3}); }
std::string ConvertNum5(float number) { return WithUnit(number, {5, 5, 5, 5, 5, 5}); }

// The comparison is signed, so negative amounts of any size take the whole-number branch and never
// reach ConvertNum2, which would drop their sign.
std::string NewMethod(float number) { return number > 1e8f ? ConvertNum2(number) : Cat(ToLong(number)); }
std::string ToPercent(float fraction) { return Fixed(fraction * 100, 2) + "%"; }

}  // namespace biluo
