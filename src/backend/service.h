// The eight endpoints, free of any transport: a name and a body in, a JSON reply out.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>
#include <string_view>

#include "backend/group_commit.h"
#include "backend/request_journal.h"
#include "backend/secrets.h"
#include "backend/store.h"

namespace biluo {

inline constexpr size_t kMaxBodyBytes = 4 << 20;
// What a save text may unpack to. The largest that the game writes is under half a MiB.
inline constexpr size_t kMaxUnpackedSaveBytes = 8 << 20;
// Registrations that one address may make in an hour.
inline constexpr int kRegistrationsPerAddress = 5;
inline constexpr int kRegistrationPeriodSeconds = 3600;
// Wrong guesses at one target from addresses that have not logged in to it lately, before each further one waits.
inline constexpr int kSpreadFreeGuesses = 50;
// Those that take a POST; "time" takes a GET.
inline constexpr const char* kPostEndpoints[] = {"role",   "login",      "adminLogin", "getRole",
                                                 "update", "updateRank", "getRank"};

class Service {
 public:
  using Answer = std::function<void(std::string reply)>;
  // Gives a JSON reply the form that it is sent in.
  using Frame = std::string (*)(std::string_view json);

  // Reads with `store` and writes with `writes`, on two connections to one file. With `firstRoleLeads` the first role
  // registered in an area is named its guild's master in the notice.
  // Every brake and key is the store's, so that several services on one database act as one.
  Service(Store& store, GroupCommit& writes, std::function<int64_t()> clock, HashCost cost,
          bool firstRoleLeads = false);

  // One request at a time, whichever thread it comes from, but for the work that touches nothing shared: hashing a
  // password, reading a body and unpacking a save. A request that writes is answered once its write is on disk,
  // from the thread that waits for the disk; any other is answered before this returns. The reply is framed before
  // it is handed over, so that the answer has nothing left to do but send it.
  void Handle(std::string_view endpoint, std::string_view body, const std::string& peer, Answer answer,
              Frame frame = nullptr);
  // Waits for the answer.
  std::string Handle(std::string_view endpoint, std::string_view body, const std::string& peer);

  // Counts every request that ends from now on, for the operator. The journal outlives the service.
  void ReportTo(RequestJournal& journal) { journal_ = &journal; }
  RequestJournal* journal() const { return journal_; }

 private:
  struct Request {
    std::string_view body;
    std::string peer;
    int now;
    std::unique_lock<std::mutex>& lock;
    // What the reply acknowledges, committed before the reply is given. Requests hand it over in the order of their
    // turns, but for a save, which is handed over after its turn.
    GroupCommit::Write& write;
    // Set by a write that touches only its role's own rows, a save, so that it may go to its role's connection.
    std::optional<int>& writeKey;
    // Set by a shared write that found its version replaced: it wrote nothing, and is refused as such.
    std::shared_ptr<bool> overtaken;
    // The reply when `write` fails, where a request can still be answered without it: a login that could not be
    // recorded, as on a full disk, still lets its player read.
    std::string& unwrittenReply;
  };
  // Whom a token stands for.
  struct Holder {
    std::string account;
    int area;
    std::optional<Role> role;  // none for a fixed account
    bool readOnly = false;     // a login that could not be recorded: it reads, and writes nothing
  };

  std::string Dispatch(std::string_view endpoint, const Request& request);

  PCode Register(const Request& request);
  // Names the role the guild's master when the area's notice names nobody.
  void LeadGuildIfFirst(Store& store, int area, int roleId);
  // Empty when the account has no role in that area.
  std::optional<PGData> Login(const Request& request);
  PGData LoginToFixedAccount(const PlayerData& identity, const Request& request);
  PGLogin AdminLogin(const Request& request);
  PlayerData ReadRole(const Request& request);
  PCode Update(const Request& request);
  PCode UpdateRank(const Request& request);
  QueryValue ReadRank(const Request& request);

  // Each of these refuses the request unless all is well.
  // Guesses at a target are counted by address and target, so that a stranger cannot keep its owner out. Past that,
  // an address that guesses at many targets, and a target guessed at from many addresses, are slowed, but not for a
  // target and address that logged in lately.
  void CheckPassword(const std::string& target, const std::string& hash, std::string_view password,
                     const Request& request);
  Holder Authenticate(const std::string& token, int now);
  Holder AuthenticateWriter(const UpRole& update, int now);
  // The role whose own token a shared write carries, who is recorded as its author.
  Role AuthorOf(const UpRole& update, int now);
  PlayerData DocumentRecord(const std::string& account, int area);
  static PlayerData DocumentRecord(const std::string& account, int area, PGSave document);

  // Brings the role's quota to the moment of the save that it reads.
  PlayerData RoleRecord(Role& role);
  // Runs the hashing `work` in its turn, without the lock.
  auto Hash(const auto& work) -> decltype(work());

  Store& store_;
  GroupCommit& writes_;
  std::function<int64_t()> clock_;
  HashCost cost_;
  bool firstRoleLeads_;
  std::mutex mutex_;
  // Each hash takes 19 MiB, so only a few run at once.
  std::counting_semaphore<> hashing_{2};
  const Throttle throttle_{"guesses"};
  const Backoff backoff_{"guessing address"};
  const Backoff spreadGuesses_{"guessed target", kSpreadFreeGuesses};
  const KnownLogins knownLogins_{"known login"};
  // The guesses at a target from an address, and the registrations from an address, that their brakes allowed and
  // the store does not count yet.
  std::map<std::string, int, std::less<>> guessesInFlight_;
  std::map<std::string, int, std::less<>> registrationsInFlight_;
  const Throttle registrations_{"registrations", kRegistrationsPerAddress, kRegistrationPeriodSeconds};
  const Tickets fixedTokens_;
  const Tickets standInPasswords_;
  // The tokens of logins whose record could not be written: signed, as nothing of them is stored.
  const Tickets unrecordedLogins_;
  // When this service next sweeps the brakes that every server shares of what has expired.
  int64_t nextSweep_ = 0;
  RequestJournal* journal_ = nullptr;
};

}  // namespace biluo
