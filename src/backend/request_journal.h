// What a served backend tells its operator on the standard error stream, which the system's journal keeps.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace biluo {

// Once a period, a line for each endpoint that was asked, with its requests counted by the code that they ended
// with; and at once, the first refusal of each kind in a period that asks the operator to look: guessing that is
// slowed, registrations that come too often, a body or save that is too large, a server too busy to check a password,
// and a database that could not be read or written, as on a full or failing disk, with where it is kept and the room
// left there. The refusals of that kind that follow in the period are counted, and told in one line at its end. A
// line names the sender only by its AddressGroup and holds nothing that the request carried: an account's name holds
// digits of its password.
class RequestJournal {
 public:
  using Writer = std::function<void(std::string_view line)>;
  // Where the database is kept and how much room is left there, for a line about a database that failed.
  using Storage = std::function<std::string()>;
  static constexpr std::chrono::seconds kPeriod{60};

  explicit RequestJournal(Writer write, std::chrono::milliseconds period = kPeriod, Storage storage = nullptr);
  RequestJournal(const RequestJournal&) = delete;
  RequestJournal& operator=(const RequestJournal&) = delete;
  // Writes what the last period has counted.
  ~RequestJournal();

  // From any thread.
  void Record(std::string_view endpoint, int code, std::string_view peer);
  // A request that the transport refused before it reached an endpoint.
  void RecordTransportRefusal(int status, std::string_view peer);
  // The counts since the last summary, a line an endpoint; nothing when nothing came.
  void WriteSummary();

 private:
  void Tick(std::chrono::milliseconds period);

  // The line for a refusal that the operator should look at, or nothing.
  std::string RefusalLine(std::string_view endpoint, int code, std::string_view peer) const;
  // Where the database is kept, for a line about a database that failed.
  std::string Where(int code) const;

  Writer write_;
  Storage storage_;
  std::mutex mutex_;
  std::map<std::string, std::map<int, int>, std::less<>> counts_;  // endpoint, code, requests
  // Of the refusals that were told this period, by endpoint and code, those that followed the first.
  std::map<std::pair<std::string, int>, int> toldRefusals_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread ticker_;
};

// The code that a reply leads with, as the records write it first; the success code for a record that has none.
int OutcomeCode(std::string_view reply);

}  // namespace biluo
