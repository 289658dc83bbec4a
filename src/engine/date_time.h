// Wall-clock dates without a time zone, to the second.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace biluo {

struct TimeSpan {
  int64_t seconds = 0;

  static constexpr TimeSpan Minutes(int64_t count) { return {count * 60}; }
  static constexpr TimeSpan Hours(int64_t count) { return {count * 3600}; }
  static constexpr TimeSpan Days(int64_t count) { return {count * 86400}; }

  // Truncated toward zero.
  int WholeDays() const { return static_cast<int>(seconds / 86400); }
  // "01:02:03", "-00:59:00" or "2.01:02:03".
  std::string ToString() const;

  auto operator<=>(const TimeSpan&) const = default;
};

enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// The usual patterns for DateTime::Format; DateTime::Parse reads both back.
inline constexpr std::string_view kDayPattern = "yyyy-MM-dd";
inline constexpr std::string_view kMinutePattern = "yyyy-MM-dd HH:mm";

class DateTime {
 public:
  // The zero date, 0001-01-01 00:00.
  DateTime() = default;
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // 1970-01-01 00:00 plus that many seconds.
  static DateTime FromEpoch(int64_t seconds);
  // Year, month and day, then optionally hour, minute and second, divided by any of "-/: T".
  static std::optional<DateTime> Parse(std::string_view text);

  int64_t EpochSeconds() const { return epochSeconds_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return SecondOfDay() / 3600; }
  int Minute() const { return SecondOfDay() / 60 % 60; }
  int Second() const { return SecondOfDay() % 60; }
  Weekday DayOfWeek() const;
  // The same day at midnight.
  DateTime Date() const { return *this - TimeSpan{SecondOfDay()}; }

  // Knows yyyy, MM, dd, HH, mm and ss, and M, d, H, m and s without the leading zero.
  std::string Format(std::string_view pattern) const;
  std::string ToString() const { return Format("yyyy/M/d H:mm:ss"); }

  DateTime operator+(TimeSpan span) const { return FromEpoch(epochSeconds_ + span.seconds); }
  DateTime operator-(TimeSpan span) const { return FromEpoch(epochSeconds_ - span.seconds); }
  TimeSpan operator-(DateTime earlier) const { return {epochSeconds_ - earlier.epochSeconds_}; }
  auto operator<=>(const DateTime&) const = default;

 private:
  int SecondOfDay() const { return static_cast<int>((epochSeconds_ % 86400 + 86400) % 86400); }

  int64_t epochSeconds_ = -62'135'596'800;
};

}  // namespace biluo
