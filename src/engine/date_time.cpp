/*
 * Turns calendar fields into a count of seconds since 1970 and back. A DateTime holds only that
 * count: Parse checks its text and goes through the constructor, while the getters and Format work
 * the fields out again on each call.
 */
#include "engine/date_time.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/strings.h"

namespace biluo {
namespace {

namespace chrono = std::chrono;

// Floor goes to the earlier day before 1970 too: second -1 falls on 1969-12-31, where truncation
// would give 1970-01-01.
chrono::sys_days DayOf(DateTime time) {
  return chrono::floor<chrono::days>(chrono::sys_seconds(chrono::seconds(time.EpochSeconds())));
}

chrono::year_month_day CalendarDate(int year, int month, int day) { return chrono::year(year) / month / day; }

}  // namespace

std::string TimeSpan::ToString() const {
  const int64_t length = std::abs(seconds);
  // 93784 seconds gives "1.02:03:04": one whole day, then 26 hours less 24.
  const std::string days = length >= 86400 ? Cat(length / 86400, ".") : "";
  return fmt::format("{}{}{:02}:{:02}:{:02}", seconds < 0 ? "-" : "", days, length / 3600 % 24, length / 60 % 60,
                     length % 60);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
  const chrono::sys_seconds midnight = chrono::sys_days(CalendarDate(year, month, day));
  epochSeconds_ = midnight.time_since_epoch().count() + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromEpoch(int64_t seconds) {
  DateTime time;
  time.epochSeconds_ = seconds;
  return time;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  constexpr int kLowest[] = {1, 1, 1, 0, 0, 0};
  constexpr int kHighest[] = {9999, 12, 31, 23, 59, 59};
  std::string spaced = Trim(text);
  for (const char* divider : {"-", "/", ":", "T"}) spaced = Replace(spaced, divider, " ");
  const auto pieces = Split(spaced, " ");
  if (pieces.size() < 3 || pieces.size() > 6) return std::nullopt;

  int fields[6] = {};
  for (size_t index = 0; index < pieces.size(); ++index) {
    // The -1 for a piece that is no number lies below every lowest bound, so one test rejects
    // both.
    fields[index] = ParseInt(pieces[index]).value_or(-1);
    if (fields[index] < kLowest[index] || fields[index] > kHighest[index]) return std::nullopt;
  }
  // February 30 passes the ranges above and is caught here.
  if (!CalendarDate(fields[0], fields[1], fields[2]).ok()) return std::nullopt;
  return DateTime(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
}

int DateTime::Year() const { return int{chrono::year_month_day(DayOf(*this)).year()}; }
int DateTime::Month() const { return ToInt(unsigned{chrono::year_month_day(DayOf(*this)).month()}); }
int DateTime::Day() const { return ToInt(unsigned{chrono::year_month_day(DayOf(*this)).day()}); }
Weekday DateTime::DayOfWeek() const { return static_cast<Weekday>(chrono::weekday(DayOf(*this)).c_encoding()); }
std::string DateTime::Format(std::string_view pattern) const {
  // In the order of the letters in "yMdHms" below, so a letter's position there picks its value.
  const int fields[] = {Year(), Month(), Day(), Hour(), Minute(), Second()};
  std::string text;
  while (!pattern.empty()) {
    const size_t run = std::min(pattern.find_first_not_of(pattern[0]), pattern.size());
    const size_t field = std::string_view("yMdHms").find(pattern[0]);
    // The run's length is the least width: for March "MM" gives "03" and "M" gives "3", while "yy"
    // still gives all of 2024. Other characters are copied.
    text += field == pattern.npos ? std::string(pattern.substr(0, run)) : fmt::format("{:0{}}", fields[field], run);
    pattern.remove_prefix(run);
  }
  return text;
}

}  // namespace biluo
