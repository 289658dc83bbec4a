// All that the backend keeps. Every change is committed when its call returns, unless the call is a part of a
// transaction.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/database.h"
#include "protocol/records.h"

namespace biluo {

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

// A shared document keeps at least this many versions, and all those of the last days.
inline constexpr int kVersionsKept = 100;
inline constexpr int kVersionDaysKept = 7;
inline constexpr int kSecondsADay = 86400;

class Store {
 public:
  Store(const std::filesystem::path& file, Durability durability, PageCache cache = PageCache::Standard);

  void InTransaction(const std::function<void()>& work) { database_.InTransaction(work); }
  // The transactions inside it are no parts of their own: if one fails, all of it is rolled back.
  void InWholeTransaction(const std::function<void()>& work) { database_.InWholeTransaction(work); }
  // What `work` reads is one moment of the file, whatever other connections commit meanwhile.
  void InSnapshot(const std::function<void()>& work) { database_.InSnapshot(work); }
  bool Transacting() const { return database_.Transacting(); }
  // A transaction of many saves then reaches the file's log at its commit, in one go, and not page by page as the
  // cache overflows.
  void HoldBatchesInMemory() { database_.RunScript("PRAGMA cache_size = -131072"); }
  // For the one connection that writes: the log is folded back into the file when it is told, not as it grows.
  void FoldLogOnlyWhenAsked() { database_.FoldLogOnlyWhenAsked(); }
  // For the one connection that writes: a commit returns before the log is on disk, and SyncLogFile puts it there.
  void LeaveLogToBeSynced() { database_.LeaveLogToBeSynced(); }
  int LoggedPages() const { return database_.LoggedPages(); }
  void FoldLog() { database_.FoldLog(); }

  std::optional<Role> RoleById(int id);
  std::optional<Role> RoleByAccount(std::string_view account, int area);
  std::optional<Role> RoleByToken(std::string_view tokenDigest);
  // The store gives the role its id and a fresh quota.
  void AddRole(const Role& role, const PGSave& save);
  // The role's earlier token ends.
  void RecordLogin(int roleId, std::string_view tokenDigest, std::string_view address);
  PGSave ReadSave(int roleId);
  // The count of restores only ever rises.
  void WriteSave(int roleId, const PGSave& save, float restoresUsed);
  void RaiseRestoreQuota(int roleId, int restores);

  // The documents of the fixed accounts. A write makes the next version and keeps it in the history; only the first
  // text is stored.
  std::optional<PGSave> ReadDocument(std::string_view account, int area);
  std::optional<VersionedDocument> ReadVersionedDocument(std::string_view account, int area);
  void WriteDocument(std::string_view account, int area, const PGSave& document, DocumentAuthor by = {});
  // Writes only over that version: false, changing nothing, when another write came first.
  bool WriteDocumentIfAt(std::string_view account, int area, int version, const PGSave& document, DocumentAuthor by);
  std::optional<int> DocumentVersion(std::string_view account, int area);
  // The newest first.
  std::vector<DocumentVersionEntry> DocumentHistory(std::string_view account, int area);
  std::optional<PGSave> DocumentAt(std::string_view account, int area, int version);

  void WriteRank(int roleId, const PCRank& values);
  // The best first, equals in the order of their role ids. Nothing for an unknown type.
  std::optional<std::vector<GetRank>> ReadRanks(std::string_view type, const std::vector<int>& areas, int limit);

  // The hash of a fixed account's password, or of the operator's secret.
  std::optional<std::string> SecretHash(std::string_view owner);
  void SetSecretHash(std::string_view owner, std::string_view hash);
  void DeleteSecretHash(std::string_view owner);

  // A consistent copy of the whole store in one file, made while it is written.
  void BackUp(const std::filesystem::path& destination) { database_.CopyTo(destination); }
  // Puts such a copy in place of all that the store holds, and brings it up to this version.
  void Restore(const std::filesystem::path& source);

  // The app version that last seeded this database.
  std::optional<std::string> SeededVersion();
  void SetSeededVersion(std::string_view version);

 private:
  void Migrate(const std::filesystem::path& file);
  void KeepVersion(std::string_view account, int area, int version, const PGSave& document, DocumentAuthor by);

  Database database_;
};

// The owner of the secret that "adminLogin" asks for.
inline constexpr char kAdminSecret[] = "admin";

}  // namespace biluo
