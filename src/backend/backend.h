// The role-storage service, as the programs use it. docs/backend.md describes what it answers.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace biluo {

class GroupCommit;
class HttpFront;
class Operator;
class RequestJournal;
class Service;
class Store;

struct BackendOptions {
  // Unix seconds; the system's clock when empty. After Listen it is called from other threads.
  std::function<int64_t()> clock;
  // For tests: the cheapest password hashing, and commits that do not wait for the disk.
  bool throwaway = false;
  // The first role of an area heads that area's guild while the area's notice names no master: inside a player's own
  // game nobody else could name one, and on a new shared server nobody has yet.
  bool firstRoleLeads = false;
  // Where memory counts for more than the rate of requests, as inside a game: two workers, connections that keep a
  // few pages, and none set aside for them when the process has opened no database before.
  bool lean = false;
  // The times in which a request's headers must arrive from the connection, and its body after them. A game sends
  // both at once; past them a connection that drips bytes is answered 408.
  std::chrono::milliseconds headerTimeLimit = std::chrono::seconds(2);
  std::chrono::milliseconds bodyTimeLimit = std::chrono::seconds(8);
  // Where a served backend tells its operator, once a minute, what it was asked, and at once what it refused that he
  // should know of (backend/request_journal.h). Nothing is told when it is empty.
  std::function<void(std::string_view line)> journal;
  // Opens a new connection to the database at each call; when empty, to the SQLite file in the data folder. A program
  // names any other engine itself, so that the game links no client library that it never uses.
  std::function<std::unique_ptr<Store>()> openStore;
  // With `openStore`: the connections that commit writes at once, each its own batches, for a database that takes
  // several writers at a time. SQLite's file takes one at a time, so its writes keep to one.
  int writeConnections = 1;
};

class Backend {
 public:
  // Opens the database in that folder, creating and seeding what is missing. Throws when it cannot.
  explicit Backend(const std::filesystem::path& dataFolder, BackendOptions options = {});
  ~Backend();

  static std::filesystem::path DatabaseFile(const std::filesystem::path& dataFolder);

  // The JSON reply to a request such as ("login", body). Refusals and failures are replies too. Thread-safe.
  std::string Handle(std::string_view endpoint, std::string_view body, const std::string& peer = "127.0.0.1");

  // The reply to a request for that path under the backend's address, ("POST", "login", body) or ("GET", "time", ""),
  // as HttpFront routes it but without a socket; empty when no endpoint answers it, where HttpFront answers 404.
  std::optional<std::string> Route(std::string_view method, std::string_view path, std::string_view body);

  // Serves HTTP on background threads until the backend ends. Port 0 takes any; returns the port, or throws.
  int Listen(const std::string& host, int port);

  // The passwords of the shared accounts, as members for a game's settings.
  std::map<std::string, std::string> ClientSettings() const;

  // The operator's commands (backend/operator.h), on a connection of their own.
  Operator Operate() const;

 private:
  std::filesystem::path dataFolder_;
  BackendOptions options_;
  // Before the service and the commits, which it outlives.
  std::unique_ptr<RequestJournal> journal_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<GroupCommit> writes_;
  std::unique_ptr<Service> service_;
  // Shared only so that its end is bound where it is made: a program that never listens then leaves out HttpFront and
  // the HTTP library with it.
  std::shared_ptr<HttpFront> front_;
};

}  // namespace biluo
