/*
 * Counts requests by endpoint and code under one mutex, and reports them from a background thread
 * once a period. Record adds to the counts and writes a line at once for the first refusal of a
 * kind; repeats only raise a number. WriteSummary swaps both maps for empty ones, which also lets
 * the next refusal of each kind be told at once again.
 */
#include "backend/request_journal.h"

#include <fmt/format.h>

#include "backend/secrets.h"
#include "engine/numbers.h"
#include "protocol/accounts.h"

namespace biluo {
namespace {

// Why a request with this code was refused, as the operator reads it; nothing for a code that is a player's own
// business, such as a wrong password.
std::string_view RefusalReason(std::string_view endpoint, int code) {
  switch (code) {
    case 413:
      return "its body or save is too large";
    case 429:
      return endpoint == "role" ? "too many registrations from there in an hour"
                                : "too many wrong passwords from there";
    case 500:
      return "the database could not be read or written: is the disk full or failing?";
    case 503:
      return "too many passwords were being checked at once";
    default:
      return {};
  }
}

}  // namespace

RequestJournal::RequestJournal(Writer write, std::chrono::milliseconds period, Storage storage)
    : write_(std::move(write)), storage_(std::move(storage)) {
  // Started in the body, once the mutex, maps and flag that Tick uses have been constructed.
  ticker_ = std::thread([this, period] { Tick(period); });
}

RequestJournal::~RequestJournal() {
  {
    // Without the lock, the flag could change between Tick's check and its sleep; the notification
    // would be missed and join would wait out the period.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_all();
  ticker_.join();
  WriteSummary();
}

std::string RequestJournal::RefusalLine(std::string_view endpoint, int code, std::string_view peer) const {
  const std::string_view reason = RefusalReason(endpoint, code);
  if (reason.empty()) return {};
  std::string line =
      fmt::format("backend: \"{}\" from {} refused ({}): {}", endpoint, AddressGroup(peer), code, reason);
  return line + Where(code);
}

std::string RequestJournal::Where(int code) const {
  return code == 500 && storage_ ? fmt::format(" ({})", storage_()) : std::string();
}

void RequestJournal::Record(std::string_view endpoint, int code, std::string_view peer) {
  bool first = false;
  {
    const std::lock_guard lock(mutex_);
    auto counted = counts_.find(endpoint);
    if (counted == counts_.end()) counted = counts_.emplace(endpoint, std::map<int, int>{}).first;
    ++counted->second[code];
    // Counted above first, so codes without a reason still appear in the summary.
    if (RefusalReason(endpoint, code).empty()) return;
    // The first refusal enters with 0 and only later ones add to it: five in a period give one
    // line at once and "4 more times" in the summary.
    const auto [told, firstOfPeriod] = toldRefusals_.try_emplace({std::string(endpoint), code}, 0);
    if (!firstOfPeriod) ++told->second;
    first = firstOfPeriod;
  }
  // Written after the lock is released, so a slow writer does not hold up other threads that
  // record.
  if (first) write_(RefusalLine(endpoint, code, peer));
}

void RequestJournal::RecordTransportRefusal(int status, std::string_view peer) {
  if (status == 413)
    write_(fmt::format("backend: a request from {} refused (413): its body is over 4 MiB", AddressGroup(peer)));
}

void RequestJournal::WriteSummary() {
  std::map<std::string, std::map<int, int>, std::less<>> counts;
  std::map<std::pair<std::string, int>, int> told;
  {
    const std::lock_guard lock(mutex_);
    counts.swap(counts_);
    told.swap(toldRefusals_);
  }
  for (const auto& [kind, more] : told) {
    if (more == 0) continue;
    const auto& [endpoint, code] = kind;
    write_(fmt::format("backend: \"{}\" refused ({}) {} more times in the last minute: {}{}", endpoint, code, more,
                       RefusalReason(endpoint, code), Where(code)));
  }
  for (const auto& [endpoint, codes] : counts) {
    int requests = 0;
    std::string byCode;
    for (const auto& [code, count] : codes) {
      requests += count;
      // The map is ordered by code, so two requests with 413 and one with 500 read "3 (413: 2,
      // 500: 1)".
      byCode += fmt::format("{}{}: {}", byCode.empty() ? "" : ", ", code, count);
    }
    write_(fmt::format("backend: \"{}\" in the last minute: {} ({})", endpoint, requests, byCode));
  }
}

void RequestJournal::Tick(std::chrono::milliseconds period) {
  std::unique_lock lock(mutex_);
  while (!stop_.wait_for(lock, period, [this] { return stopping_; })) {
    // WriteSummary locks the same mutex, which is not recursive. A stop set meanwhile is not lost,
    // because wait_for checks the flag before it sleeps.
    lock.unlock();
    WriteSummary();
    lock.lock();
  }
}

int OutcomeCode(std::string_view reply) {
  constexpr std::string_view kLead = "{\"code\":";
  if (!reply.starts_with(kLead)) return kSuccess;
  std::string_view code = reply.substr(kLead.size());
  // The code may be a number or a string: both {"code":413} and {"code":"413"} give 413.
  if (code.starts_with('"')) code.remove_prefix(1);
  code = code.substr(0, code.find_first_not_of("0123456789"));
  return ParseInt(code).value_or(kSuccess);
}

}  // namespace biluo
