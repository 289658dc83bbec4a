// The store in a PostgreSQL database, which any number of servers share: each holds nothing that another could
// change, and the database decides every race between them.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "backend/store.h"

struct pg_conn;

namespace biluo {

// URLs such as postgresql://user@host/database or postgresql:///database?host=/run/folder.
bool IsPostgresUrl(std::string_view database);

class PostgresStore final : public Store {
 public:
  // After a connection could not be made, how long the next attempts are refused without trying.
  static constexpr std::chrono::seconds kConnectPause{1};

  // Connects, and brings the database's tables up to this version. Throws DatabaseError when it cannot. With
  // Durability::Process a commit returns before PostgreSQL's log is on disk, which only tests may want.
  PostgresStore(std::string url, Durability durability);
  ~PostgresStore() override;

  // Connects anew at each call.
  static StoreOpener Opener(std::string url, Durability durability);

  void InTransaction(const std::function<void()>& work) override;
  void InWholeTransaction(const std::function<void()>& work) override;
  void InTransactionAlone(const std::function<void()>& work) override;
  void InSnapshot(const std::function<void()>& work) override;
  bool Transacting() const override;

  // A batch's commit returns before it is on disk, and SyncCommitted waits for it on a connection of its own.
  void CommitInBatches() override;
  // Remakes the sync connection first when it was lost while no batch waited.
  int SyncMark() override;
  bool SyncCommitted(int mark) override;

  std::optional<Role> RoleById(int id) override;
  std::optional<Role> RoleByAccount(std::string_view account, int area) override;
  std::optional<Role> RoleByToken(std::string_view tokenDigest) override;
  void AddRole(const Role& role, const PGSave& save) override;
  void RecordLogin(int roleId, std::string_view tokenDigest, std::string_view address) override;
  PGSave ReadSave(int roleId) override;
  void WriteSave(int roleId, const PGSave& save, float restoresUsed) override;
  void RaiseRestoreQuota(int roleId, int restores) override;

  std::optional<PGSave> ReadDocument(std::string_view account, int area) override;
  std::optional<VersionedDocument> ReadVersionedDocument(std::string_view account, int area) override;
  void WriteDocument(std::string_view account, int area, const PGSave& document, DocumentAuthor by = {}) override;
  bool WriteDocumentIfAt(std::string_view account, int area, int version, const PGSave& document,
                         DocumentAuthor by) override;
  void LockDocument(std::string_view account, int area) override;
  std::optional<int> DocumentVersion(std::string_view account, int area) override;
  std::vector<DocumentVersionEntry> DocumentHistory(std::string_view account, int area) override;
  std::optional<PGSave> DocumentAt(std::string_view account, int area, int version) override;
  std::optional<std::string> DocumentChange(std::string_view account, int area, int version) override;

  void WriteRank(int roleId, const PCRank& values) override;

  std::optional<std::string> SecretHash(std::string_view owner) override;
  void SetSecretHash(std::string_view owner, std::string_view hash) override;
  void DeleteSecretHash(std::string_view owner) override;

  std::optional<Brake> ReadBrake(std::string_view kind, std::string_view subject) override;
  int CountInWindow(std::string_view kind, std::string_view subject, int64_t now, int seconds) override;
  int CountWhileRecent(std::string_view kind, std::string_view subject, int64_t now, int seconds) override;
  void HoldBrake(std::string_view kind, std::string_view subject, int64_t until) override;
  void ForgetExpiredBrakes(int64_t now) override;
  std::string LastingFact(std::string_view name, std::string_view value) override;

  // PostgreSQL's own tools copy a database whole and consistent while it serves (pg_dump, pg_basebackup); these
  // refuse, saying so.
  void BackUp(const std::filesystem::path& destination) override;
  void Restore(const std::filesystem::path& source) override;

  std::optional<std::string> SeededVersion() override;
  void SetSeededVersion(std::string_view version) override;

  void ForEachRole(const std::function<void(const Role&, const PGSave&)>& visit) override;
  void ForEachRank(const std::function<void(int roleId, const PCRank&)>& visit) override;
  std::vector<DocumentKey> Documents() override;
  std::vector<std::string> SecretOwners() override;
  void CopyRole(const Role& role, const PGSave& save) override;
  void CopyDocumentVersion(std::string_view account, int area, int version, const PGSave& document,
                           DocumentAuthor by) override;

  class Rows;
  class Param;

 protected:
  void AddBestOfArea(std::string_view type, int area, int limit, std::vector<GetRank>& ranks) override;

 private:
  // One statement, prepared on this connection at its first use. Texts go as they are, numbers as their digits.
  Rows Query(const char* sql, std::initializer_list<Param> values);
  void Run(const char* sql, std::initializer_list<Param> values = {});
  void Transaction(const char* begin, const std::function<void()>& work, bool alone = false);
  void InPart(const std::function<void()>& work);
  // A connection that was lost is made again, between transactions.
  void Connect();
  // With the sync connection's lock held: a new sync connection, counted, or a pause before the next try.
  void RemakeSyncConnection();
  void Migrate();
  void KeepVersion(std::string_view account, int area, int version, const PGSave& document, const DocumentAuthor& by);

  std::string url_;
  Durability durability_;
  std::unique_ptr<pg_conn, void (*)(pg_conn*)> connection_;
  // For the thread that waits for the disk after batches, while the next is committed on the other.
  std::unique_ptr<pg_conn, void (*)(pg_conn*)> syncConnection_;
  bool commitsSyncedApart_ = false;
  // Counts the sync connections opened; read by the committing thread before each batch.
  std::atomic<int> syncConnections_ = 0;
  // Held by the thread that uses the sync connection.
  std::mutex syncMutex_;
  std::chrono::steady_clock::time_point nextSyncConnect_;
  // The name of each statement that is prepared on the connection, by its text.
  std::unique_ptr<struct PreparedStatements> prepared_;
  bool wholeOnly_ = false;
  // No connection is tried before then.
  std::chrono::steady_clock::time_point nextConnect_;
};

}  // namespace biluo
