/*
 * Keeps under one mutex, for each kind, when a line was last written and how many were withheld
 * since, so that a repeat within a minute costs a count and no write.
 */
#include "backend/sparing_log.h"

#include <chrono>
#include <map>
#include <mutex>
#include <string>

#include "engine/errors.h"
#include "engine/strings.h"

namespace biluo {
namespace {

constexpr auto kQuietFor = std::chrono::minutes(1);

struct Told {
  std::chrono::steady_clock::time_point last;
  int withheld = 0;
};

}  // namespace

void LogSparingly(std::string_view kind, std::string_view line) {
  static std::mutex mutex;
  static std::map<std::string, Told, std::less<>> kinds;
  const auto now = std::chrono::steady_clock::now();
  int withheld = 0;
  {
    const std::lock_guard lock(mutex);
    auto [told, first] = kinds.try_emplace(std::string(kind));
    if (!first && now - told->second.last < kQuietFor) {
      ++told->second.withheld;
      return;
    }
    withheld = told->second.withheld;
    // Only a written line moves this time, so trouble that never stops is still told about once a
    // minute.
    told->second = {.last = now};
  }
  if (withheld == 0) return Log(line);
  Log(Cat(line, " (and ", withheld, " more like it since the last told)"));
}

}  // namespace biluo
