/*
 * Turns numbers into text and text into numbers. Both text forms go through Decimal, which has fmt
 * print two digits more than are wanted and then does the rounding itself; General and FixedPoint
 * differ in how many digits they keep. NaN and the infinities are answered before a Decimal is
 * made. Parsing is one template over std::from_chars.
 */
#include "engine/numbers.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/strings.h"

namespace biluo {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

std::string NonFiniteText(double value) { return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity"; }

// A magnitude as 0.<digits> times ten to the power of `point`.
struct Decimal {
  // Empty for zero. Keep strips trailing zeros when it cuts, so 500 is held as "5" with `point` 3.
  std::string digits;
  int point = 0;

  Decimal(double value, int significant) {
    // Two spare digits, so that the rounding below decides the halves.
    const std::string text = fmt::format("{:.{}e}", std::abs(value), significant + 1);
    const size_t exponent = text.find('e');
    digits = text[0] + text.substr(2, exponent - 2);
    point = std::stoi(text.substr(exponent + 1)) + 1;
    Keep(significant);
  }

  // At count 0 the first digit alone decides, so 0.5 to no decimals gives "1". Below 0 the value
  // is too small to round up, and no digits are left.
  void Keep(int count) {
    if (count >= std::ssize(digits)) return;
    const bool roundUp = count >= 0 && digits[count] >= '5';
    digits.resize(std::max(count, 0));
    if (roundUp) {
      while (digits.ends_with('9')) digits.pop_back();
      // Only nines were kept, so the carry makes a new leading digit: 0.996 to two decimals
      // becomes "1" with `point` 1, written "1.00".
      if (digits.empty()) {
        digits.assign(1, '1');
        ++point;
      } else {
        ++digits.back();
      }
    }
    while (digits.ends_with('0')) digits.pop_back();
  }

  // Zeros on both sides of the digits: the final ones of 500, and those after the point in 0.001.
  char At(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }

  std::string Positional(bool negative, int decimals) const {
    // What was rounded away to zero loses its sign: -0.001 to two decimals is "0.00".
    std::string text = negative && !digits.empty() ? "-" : "";
    if (point <= 0) text += '0';
    for (int index = 0; index < point; ++index) text += At(index);
    if (decimals > 0) text += '.';
    for (int index = 0; index < decimals; ++index) text += At(point + index);
    return text;
  }
};

std::string General(double value, int significant) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  Decimal decimal(value, significant);
  const int count = ToInt(decimal.digits.size());
  const int exponent = decimal.point - 1;
  // For 500 the count of decimals is 1 - 3, and a negative count writes no point. As a float,
  // 12345678 has exponent 7, which is not below 7, and becomes "1.234568E+07".
  if (exponent > -5 && exponent < significant) return decimal.Positional(value < 0, count - decimal.point);
  decimal.point = 1;
  return fmt::format("{}E{:+03}", decimal.Positional(value < 0, count - 1), exponent);
}

std::string FixedPoint(double value, int significant, int decimals) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  Decimal decimal(value, significant);
  decimal.Keep(decimal.point + decimals);
  return decimal.Positional(value < 0, decimals);
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  const std::string trimmed = Trim(text);
  // from_chars takes no leading plus, so one is skipped here, but "+-5" is left whole and fails.
  const char* first = trimmed.data() + (trimmed.starts_with('+') && !trimmed.starts_with("+-"));
  const char* last = trimmed.data() + trimmed.size();
  Number value{};
  const auto [end, error] = std::from_chars(first, last, value);
  // from_chars also reads "inf" and "nan", which isfinite turns away.
  if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::string NumberText(float value) { return General(value, kFloatDigits); }
std::string NumberText(double value) { return General(value, kDoubleDigits); }
std::string Fixed(float value, int decimals) { return FixedPoint(value, kFloatDigits, decimals); }
std::string Fixed(double value, int decimals) { return FixedPoint(value, kDoubleDigits, decimals); }

std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }
std::optional<int64_t> ParseLong(std::string_view text) { return Parse<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }

}  // namespace biluo
