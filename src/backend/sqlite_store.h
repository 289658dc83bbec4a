// The store in one SQLite file: the game's own backend, and a single server's.
#pragma once

#include <filesystem>

#include "backend/database.h"
#include "backend/store.h"

namespace biluo {

class SqliteStore final : public Store {
 public:
  SqliteStore(const std::filesystem::path& file, Durability durability, PageCache cache = PageCache::Standard);

  // Opens the file anew at each call.
  static StoreOpener Opener(const std::filesystem::path& file, Durability durability,
                            PageCache cache = PageCache::Standard);

  // After a write that found no room, the log is folded whole and cut before the next is tried: until that succeeds,
  // a write is refused at once, and the room that the log would take again is left for the fold.
  void InTransaction(const std::function<void()>& work) override;
  void InWholeTransaction(const std::function<void()>& work) override;
  // A write transaction of SQLite is alone already: it begins by taking the file's one write lock.
  void InTransactionAlone(const std::function<void()>& work) override { database_.InTransaction(work); }
  void InSnapshot(const std::function<void()>& work) override { database_.InSnapshot(work); }
  bool Transacting() const override { return database_.Transacting(); }

  // A transaction of many saves reaches the file's log at its commit, in one go, and not page by page as the cache
  // overflows; the log is folded back into the file when it is due, not as it grows; and a commit returns before the
  // log is on disk.
  void CommitInBatches() override;
  bool SyncCommitted(int mark) override;
  void AfterBatch(bool busy) override;
  int LoggedPages() const { return database_.LoggedPages(); }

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

  void BackUp(const std::filesystem::path& destination) override { database_.CopyTo(destination); }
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

 protected:
  void AddBestOfArea(std::string_view type, int area, int limit, std::vector<GetRank>& ranks) override;

 private:
  void Migrate(const std::filesystem::path& file);
  // Either kind of transaction, with the room that a write without room asked for made first.
  void InTransactionWithRoom(const std::function<void()>& work, bool whole);
  // Throws NoRoomError while the log that a write without room left cannot be folded yet.
  void MakeRoomIfWanted();
  // Whether the log holds as much as it may: its pages, or its bytes against the room left on the disk.
  bool LogDue(bool busy);
  void KeepVersion(std::string_view account, int area, int version, const PGSave& document, const DocumentAuthor& by);

  std::filesystem::path file_;
  Durability durability_;
  PageCache cache_;
  Database database_;
  int pageBytes_ = 0;
  bool roomWanted_ = false;  // a write found the disk full, and the log has not been folded whole since
};

}  // namespace biluo
