// All that the backend keeps. Every change is committed when its call returns, unless the call is a part of a
// transaction.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/records.h"

namespace biluo {

// What a commit survives.
enum class Durability { Process, PowerLoss };

// A player's account in one area, without its save.
struct Role {
  int id = 0;
  std::string account;
  int area = 0;
  std::string passwordHash;
  std::string registeredWith;
  int created = 0;
  std::string lastAddress;
  Notice quota;
};

// The author of the versions that the operator or the seeding wrote.
inline constexpr int kOperatorAuthor = 0;

// Who wrote a version of a shared document, and when.
struct DocumentAuthor {
  int roleId = kOperatorAuthor;
  int time = 0;  // Unix seconds
  // What the write changed of the version that it replaces (backend/document_changes.h), packed; empty where that is
  // not known, as for a seeded document.
  std::string change;
};

struct VersionedDocument {
  PGSave document;
  int version = 0;
};

struct DocumentVersionEntry {
  int version = 0;
  int author = 0;
  int written = 0;
};

// A brake on guessing or registering (backend/secrets.h), as every server sees it.
struct Brake {
  int count = 0;
  int64_t until = 0;    // Unix seconds: the next event waits until then
  int64_t expires = 0;  // from then on it counts nothing, and may be forgotten
};

// A role from the first nine columns of a row of either engine: id, account, area, password hash, registered with,
// created, last address, restores used and allowed.
template <typename Row>
Role RoleInRow(Row& row) {
  return Role{.id = row.Int(0),
              .account = row.Text(1),
              .area = row.Int(2),
              .passwordHash = row.Text(3),
              .registeredWith = row.Text(4),
              .created = row.Int(5),
              .lastAddress = row.Text(6),
              .quota = {.currentDownLoad = row.Float(7), .maxDownLoad = row.Float(8)}};
}

// A role's rank values from a row of either engine that selects role_id, area, nickname, icon, sect, level, ce, pvp,
// endles and answer, in that order.
template <typename Row>
PCRank RankValuesInRow(Row& row) {
  return {.nick_name = row.Text(2),
          .icon_path = std::to_string(row.Int(3)),
          .artstr = row.Text(4),
          .level = row.Int(5),
          .ce = row.Float(6),
          .pvp = row.Int(7),
          .endles = row.Float(8),
          .answer = row.Int(9),
          .areaId = row.Int(1)};
}

// An entry of a rank list from a row of either engine that selects role_id, area, nickname, icon, sect and the
// list's value, in that order.
template <typename Row>
GetRank RankEntryInRow(Row& row) {
  return {.roleId = row.Int(0),
          .areaId = row.Int(1),
          .nickName = row.Text(2),
          .iconPath = row.Int(3),
          .value = row.Float(5),
          .artstr = row.Text(4)};
}

// A shared document keeps at least this many versions, and all those of the last days.
inline constexpr int kVersionsKept = 100;
inline constexpr int kVersionDaysKept = 7;
inline constexpr int kSecondsADay = 86400;
// What one writer's versions may hold, their texts and changes, in every document together: past it his oldest lose
// their texts, keeping what they changed, and then go. The operator's are not counted.
inline constexpr int64_t kWriterHistoryBytes = 2 << 20;
// What a kept version costs its writer's budget beside its texts: its row.
inline constexpr int64_t kVersionRowBytes = 100;

// How a new version is kept, by either engine, within its writer's budget.
struct KeptVersion {
  bool counted = false;     // against its writer's budget: any but the operator's
  std::string_view change;  // what it changed, or nothing where that alone is larger than the whole budget
  int64_t changeSize = 0;   // what it costs kept with its change alone
  int64_t wholeSize = 0;    // what it costs as kept, its text and its change
  bool whole = false;       // kept with its text, and not its change alone
};
// `held`: what the writer's versions hold already.
KeptVersion VersionToKeep(const PGSave& document, const DocumentAuthor& by, int64_t held);
// A writer's versions past the bytes that his budget holds, counted from his newest: first they lose their texts, then
// those that still do not fit go. Both take the writer's role id and the budget, as $1 and $2, which either engine
// reads.
extern const char kBlankVersionsBeyondBudget[];
extern const char kDropVersionsBeyondBudget[];

// A shared document's place: its fixed account and its area.
struct DocumentKey {
  std::string account;
  int area = 0;
};

// How many roles a copy to another database reads at a time, so that a large world is never held whole.
inline constexpr int kRolesCopiedAtOnce = 256;

// The rank lists that a role's values make.
inline constexpr std::string_view kRankTypes[] = {"level", "ce", "pvp", "endles", "answer"};

// One connection to the database of one world, for one thread at a time. SQLite's file (sqlite_store.h) is the game's
// own and a single server's; PostgreSQL (postgres_store.h) lets several servers share one database.
class Store {
 public:
  virtual ~Store() = default;

  virtual void InTransaction(const std::function<void()>& work) = 0;
  // The transactions inside it are no parts of their own: if one fails, all of it is rolled back.
  virtual void InWholeTransaction(const std::function<void()>& work) = 0;
  // No other transaction of this kind runs meanwhile, on any connection: for seeding and the operator's commands,
  // which read, then write what follows from what they read.
  virtual void InTransactionAlone(const std::function<void()>& work) = 0;
  // What `work` reads is one moment of the database, whatever other connections commit meanwhile.
  virtual void InSnapshot(const std::function<void()>& work) = 0;
  // False once a transaction has ended, also when an error has ended it of itself.
  virtual bool Transacting() const = 0;

  // For the one connection that commits a server's writes in batches (backend/group_commit.h). A commit may return
  // before it is on disk, and SyncCommitted then waits for it, so that the wait is shared with the next batch.
  virtual void CommitInBatches() {}
  // Which of its connections the waits for the disk run on now. A commit made while it was `mark` is vouched for only
  // by a wait on that same connection: one opened after the commit says nothing of it.
  virtual int SyncMark() { return 0; }
  // False when what was committed since `mark` (the oldest of the commits it covers) cannot be shown to be on disk.
  virtual bool SyncCommitted(int /*mark*/) { return true; }
  // Between two batches; `busy` while writes keep coming.
  virtual void AfterBatch(bool /*busy*/) {}

  virtual std::optional<Role> RoleById(int id) = 0;
  virtual std::optional<Role> RoleByAccount(std::string_view account, int area) = 0;
  virtual std::optional<Role> RoleByToken(std::string_view tokenDigest) = 0;
  // The store gives the role its id and a fresh quota.
  virtual void AddRole(const Role& role, const PGSave& save) = 0;
  // The role's earlier token ends.
  virtual void RecordLogin(int roleId, std::string_view tokenDigest, std::string_view address) = 0;
  virtual PGSave ReadSave(int roleId) = 0;
  // The count of restores only ever rises.
  virtual void WriteSave(int roleId, const PGSave& save, float restoresUsed) = 0;
  virtual void RaiseRestoreQuota(int roleId, int restores) = 0;

  // The documents of the fixed accounts. A write makes the next version and keeps it in the history; only the first
  // text is stored.
  virtual std::optional<PGSave> ReadDocument(std::string_view account, int area) = 0;
  virtual std::optional<VersionedDocument> ReadVersionedDocument(std::string_view account, int area) = 0;
  virtual void WriteDocument(std::string_view account, int area, const PGSave& document, DocumentAuthor by = {}) = 0;
  // Writes only over that version: false, changing nothing, when another write came first. Of two writes over one
  // version, on whichever connections, only one wins.
  virtual bool WriteDocumentIfAt(std::string_view account, int area, int version, const PGSave& document,
                                 DocumentAuthor by) = 0;
  // Inside a transaction: holds the document against every other connection's write until it ends, so that what is
  // read and written over meanwhile is not lost to another's change. SQLite's writers take turns already.
  virtual void LockDocument(std::string_view /*account*/, int /*area*/) {}
  virtual std::optional<int> DocumentVersion(std::string_view account, int area) = 0;
  // The newest first.
  virtual std::vector<DocumentVersionEntry> DocumentHistory(std::string_view account, int area) = 0;
  // Nothing where the version is not kept, or where only its change is.
  virtual std::optional<PGSave> DocumentAt(std::string_view account, int area, int version) = 0;
  // What that version changed, packed; empty where it is not known, nothing where the version is not kept.
  virtual std::optional<std::string> DocumentChange(std::string_view account, int area, int version) = 0;

  virtual void WriteRank(int roleId, const PCRank& values) = 0;
  // The best first, equals in the order of their role ids. Nothing for an unknown type.
  std::optional<std::vector<GetRank>> ReadRanks(std::string_view type, const std::vector<int>& areas, int limit);

  // The hash of a fixed account's password, or of the operator's secret.
  virtual std::optional<std::string> SecretHash(std::string_view owner) = 0;
  virtual void SetSecretHash(std::string_view owner, std::string_view hash) = 0;
  virtual void DeleteSecretHash(std::string_view owner) = 0;

  // The brakes, by their kind and what they count: an address, a role, a login.
  virtual std::optional<Brake> ReadBrake(std::string_view kind, std::string_view subject) = 0;
  // One more event in a window of `seconds` that the first event opens, and that expires as it closes. Returns the
  // count in the window.
  virtual int CountInWindow(std::string_view kind, std::string_view subject, int64_t now, int seconds) = 0;
  // One more event, counted until `seconds` pass without one. Returns the count.
  virtual int CountWhileRecent(std::string_view kind, std::string_view subject, int64_t now, int seconds) = 0;
  // The next event waits until then, or longer where it waits already.
  virtual void HoldBrake(std::string_view kind, std::string_view subject, int64_t until) = 0;
  virtual void ForgetExpiredBrakes(int64_t now) = 0;

  // A value that never changes once it is there, such as a key that every server signs with: `value` becomes it
  // where there is none yet.
  virtual std::string LastingFact(std::string_view name, std::string_view value) = 0;

  // A consistent copy of the whole store in one file, made while it is written.
  virtual void BackUp(const std::filesystem::path& destination) = 0;
  // Puts such a copy in place of all that the store holds, and brings it up to this version.
  virtual void Restore(const std::filesystem::path& source) = 0;

  // The app version that last seeded this database.
  virtual std::optional<std::string> SeededVersion() = 0;
  virtual void SetSeededVersion(std::string_view version) = 0;

  // For moving a world to another database (backend/store_copy.h): all that it holds, read in the order of the ids,
  // and written back as it was, ids and versions included.
  virtual void ForEachRole(const std::function<void(const Role&, const PGSave&)>& visit) = 0;
  virtual void ForEachRank(const std::function<void(int roleId, const PCRank&)>& visit) = 0;
  virtual std::vector<DocumentKey> Documents() = 0;
  virtual std::vector<std::string> SecretOwners() = 0;
  // A role with the id and quota that it has; the roles registered after it get higher ids.
  virtual void CopyRole(const Role& role, const PGSave& save) = 0;
  // A kept version as it was written; the highest version copied of a document becomes the document.
  virtual void CopyDocumentVersion(std::string_view account, int area, int version, const PGSave& document,
                                   DocumentAuthor by) = 0;

 protected:
  // The best `limit` rows of one area for one of kRankTypes, the best first, equals in the order of their role ids.
  virtual void AddBestOfArea(std::string_view type, int area, int limit, std::vector<GetRank>& ranks) = 0;
};

// Opens a new connection to one database at each call.
using StoreOpener = std::function<std::unique_ptr<Store>()>;

// The owner of the secret that "adminLogin" asks for.
inline constexpr char kAdminSecret[] = "admin";

}  // namespace biluo
