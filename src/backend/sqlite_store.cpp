/*
 * Keeps roles, saves, shared documents, ranks, secrets, brakes and facts in one SQLite file.
 * Opening a store brings the file's tables up to date, so the other methods can rely on the newest
 * columns. Writes of several statements go through InTransactionWithRoom, which remembers in
 * roomWanted_ that one found no room, and the next such write first folds the log to make some.
 * CommitInBatches hands the choice of when to fold to AfterBatch, and reads the page size that
 * LogDue needs for it. The last methods walk a whole world and write it into another store with
 * its ids and versions unchanged.
 */
#include "backend/sqlite_store.h"

#include <algorithm>

#include "engine/containers.h"
#include "engine/strings.h"

namespace biluo {
namespace {

// When the log is folded back into the file, in pages of 64 kB. A fold copies each page once, however often it was
// written since the last, and a game saves the same few pages after every fight: so while writes keep coming, the log
// grows to 1 GB and most of what it holds was written over before it is copied. When none waits, a fold takes no
// write's time, and the log stays as short as SQLite would keep it of itself.
constexpr int kFoldWhenQuiet = 1000;
// 16384 pages of 64 KiB are 1 GiB, which is also kFoldBytesWhileBusy; with pages of 4 KiB this
// count is reached at 64 MiB.
constexpr int kFoldWhileBusy = 16384;
// Whatever the size of a page, the log is folded at these sizes too, and a log that has grown past the smaller is cut
// back to it once it starts over.
constexpr std::uintmax_t kFoldBytesWhenQuiet = std::uintmax_t{64} << 20;
constexpr std::uintmax_t kFoldBytesWhileBusy = std::uintmax_t{1} << 30;
// And once it holds this share of the room that is left on the disk: the fold may grow the file by as much as the log
// holds, so the log never takes the room that its own fold needs.
constexpr std::uintmax_t kShareOfRoomLeft = 3;

// Entry n takes a database from version n to n + 1. Never change an entry; add one.
constexpr const char* kMigrations[] = {R"sql(
  CREATE TABLE roles (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    account TEXT NOT NULL,
    area INTEGER NOT NULL,
    password_hash TEXT NOT NULL,
    registered_with TEXT NOT NULL,
    created INTEGER NOT NULL,
    last_address TEXT NOT NULL,
    restores_used REAL NOT NULL DEFAULT 1,
    restores_allowed REAL NOT NULL DEFAULT 1,
    token_digest TEXT UNIQUE,
    UNIQUE (account, area));
  INSERT INTO sqlite_sequence VALUES ('roles', 100000);
  CREATE TABLE saves (role_id INTEGER PRIMARY KEY, player TEXT NOT NULL, equipment TEXT NOT NULL, items TEXT NOT NULL);
  CREATE TABLE documents (
    account TEXT NOT NULL, area INTEGER NOT NULL, data1 TEXT NOT NULL, data2 TEXT NOT NULL, data3 TEXT NOT NULL,
    PRIMARY KEY (account, area));
  CREATE TABLE ranks (
    role_id INTEGER PRIMARY KEY, area INTEGER NOT NULL, nickname TEXT NOT NULL, icon INTEGER NOT NULL,
    sect TEXT NOT NULL, level INTEGER, ce REAL, pvp INTEGER, endles REAL, answer INTEGER);
  CREATE INDEX ranks_by_area ON ranks (area);
  CREATE TABLE secrets (owner TEXT PRIMARY KEY, hash TEXT NOT NULL);
  CREATE TABLE facts (name TEXT PRIMARY KEY, value TEXT NOT NULL);
  PRAGMA user_version = 1;
)sql",
                                       // A list is the first rows of an index, whatever the count of roles.
                                       R"sql(
  CREATE INDEX ranks_by_level ON ranks (area, level DESC, role_id);
  CREATE INDEX ranks_by_ce ON ranks (area, ce DESC, role_id);
  CREATE INDEX ranks_by_pvp ON ranks (area, pvp DESC, role_id);
  CREATE INDEX ranks_by_endles ON ranks (area, endles DESC, role_id);
  CREATE INDEX ranks_by_answer ON ranks (area, answer DESC, role_id);
  PRAGMA user_version = 2;
)sql",
                                       // Each write of a shared document makes a version, which a write names as the
                                       // copy that it changed; the versions before are kept with who wrote them. Shared
                                       // accounts hold nothing beside their document.
                                       R"sql(
  ALTER TABLE documents ADD COLUMN version INTEGER NOT NULL DEFAULT 1;
  UPDATE documents SET data2 = '', data3 = '';
  CREATE TABLE document_versions (
    account TEXT NOT NULL, area INTEGER NOT NULL, version INTEGER NOT NULL, author INTEGER NOT NULL,
    written INTEGER NOT NULL, data1 TEXT NOT NULL, PRIMARY KEY (account, area, version));
  INSERT INTO document_versions SELECT account, area, version, 0, 0, data1 FROM documents;
  PRAGMA user_version = 3;
)sql",
                                       // The brakes on guessing and registering, which every server shares.
                                       R"sql(
  CREATE TABLE brakes (
    kind TEXT NOT NULL, subject TEXT NOT NULL, count INTEGER NOT NULL, until INTEGER NOT NULL,
    expires INTEGER NOT NULL, PRIMARY KEY (kind, subject));
  CREATE INDEX brakes_by_expiry ON brakes (expires);
  PRAGMA user_version = 4;
)sql",
                                       // What each write changed, and the bytes that each writer's versions hold.
                                       R"sql(
  ALTER TABLE document_versions ADD COLUMN change TEXT NOT NULL DEFAULT '';
  ALTER TABLE document_versions ADD COLUMN size INTEGER NOT NULL DEFAULT 0;
  ALTER TABLE document_versions ADD COLUMN change_size INTEGER NOT NULL DEFAULT 0;
  UPDATE document_versions SET size = length(CAST(data1 AS BLOB));
  CREATE INDEX document_versions_by_author ON document_versions (author, written);
  PRAGMA user_version = 5;
)sql"};

// The best rows of one area for each type of list.
constexpr std::pair<std::string_view, const char*> kRankQueries[] = {
    {"level",
     "SELECT role_id, area, nickname, icon, sect, level FROM ranks WHERE area = ? ORDER BY level DESC, role_id LIMIT ?"},
    {"ce",
     "SELECT role_id, area, nickname, icon, sect, ce FROM ranks WHERE area = ? ORDER BY ce DESC, role_id LIMIT ?"},
    {"pvp",
     "SELECT role_id, area, nickname, icon, sect, pvp FROM ranks WHERE area = ? ORDER BY pvp DESC, role_id LIMIT ?"},
    {"endles",
     "SELECT role_id, area, nickname, icon, sect, endles FROM ranks WHERE area = ? ORDER BY endles DESC, role_id LIMIT ?"},
    {"answer",
     "SELECT role_id, area, nickname, icon, sect, answer FROM ranks WHERE area = ? ORDER BY answer DESC, role_id LIMIT ?"}};

// Reads a row of the table `roles`.
std::optional<Role> FirstRole(Statement row) {
  // RoleInRow takes its values by position, so a query given to this must select the columns in
  // the order of the table, as SELECT * does.
  if (!row.Next()) return std::nullopt;
  return RoleInRow(row);
}

// The query must select the three texts first and in the order of PGSave, whether they come from a
// save or a document. Nothing is returned when no row matched, which is not the same as a row of
// empty texts.
std::optional<PGSave> FirstSave(Statement row) {
  if (!row.Next()) return std::nullopt;
  return PGSave{.playerData1 = row.Text(0), .playerData2 = row.Text(1), .playerData3 = row.Text(2)};
}

std::optional<std::string> FirstText(Statement row) {
  if (!row.Next()) return std::nullopt;
  return row.Text(0);
}

}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& file, Durability durability, PageCache cache)
    : file_(file), durability_(durability), cache_(cache), database_(file, durability, cache) {
  Migrate(file);
}

// The arguments are captured by value, so the opener may outlive them. Each call opens a store
// with a connection of its own.
StoreOpener SqliteStore::Opener(const std::filesystem::path& file, Durability durability, PageCache cache) {
  return [=]() -> std::unique_ptr<Store> { return std::make_unique<SqliteStore>(file, durability, cache); };
}

void SqliteStore::InTransaction(const std::function<void()>& work) { InTransactionWithRoom(work, false); }

void SqliteStore::InWholeTransaction(const std::function<void()>& work) { InTransactionWithRoom(work, true); }

// Both kinds of transaction pass through here, so that want of room is handled in one place. A
// failure for want of room is passed on to the caller after it is noted; the work is not tried
// again here.
void SqliteStore::InTransactionWithRoom(const std::function<void()>& work, bool whole) {
  const auto run = [&] { whole ? database_.InWholeTransaction(work) : database_.InTransaction(work); };
  // Work inside an open transaction, such as WriteSave called from a larger one, joins that
  // transaction. The log cannot be folded from within it, so making room is left to the outermost
  // call.
  if (database_.Transacting()) return run();
  MakeRoomIfWanted();
  try {
    run();
  } catch (const NoRoomError&) {
    roomWanted_ = true;
    throw;
  }
}

void SqliteStore::MakeRoomIfWanted() {
  if (!roomWanted_) return;
  database_.FoldLogWhole();
  // Cleared only after the fold has returned: if the fold throws, the wish stands and the next
  // transaction tries again.
  roomWanted_ = false;
}

// Sets the connection up for a writer that commits many requests together. Folding is no longer
// left to SQLite after this, so AfterBatch has to be called or the log grows without end.
void SqliteStore::CommitInBatches() {
  // A negative cache_size is in KiB, so this is 128 MiB. A store that was opened with another
  // cache keeps the one it was given.
  if (cache_ == PageCache::Standard) database_.RunScript("PRAGMA cache_size = -131072");
  database_.RunScript(Cat("PRAGMA journal_size_limit = ", kFoldBytesWhenQuiet).c_str());
  // LogDue multiplies the logged pages by this to compare the log with limits in bytes.
  pageBytes_ = database_.PageSize();
  database_.FoldLogOnlyWhenAsked();
  // SyncCommitted syncs the log for these commits, so its test of the durability and this one have
  // to agree.
  if (durability_ == Durability::PowerLoss) database_.LeaveLogToBeSynced();
}

// With Durability::Process there is nothing to wait for and this is true at once. Otherwise the
// result tells whether the sync worked. The mark is not needed, as syncing the file covers all
// that was written to it before.
bool SqliteStore::SyncCommitted(int /*mark*/) { return durability_ == Durability::Process || SyncLogFile(file_); }

void SqliteStore::AfterBatch(bool busy) {
  // A write without room waits for the fold that the next write tries first.
  if (roomWanted_ || !LogDue(busy)) return;
  database_.FoldLog();
}

bool SqliteStore::LogDue(bool busy) {
  const int pages = database_.LoggedPages();
  // Without this an empty log would count as due on a full disk, where the last test would compare
  // 0 with 0.
  if (pages == 0) return false;
  if (pages >= (busy ? kFoldWhileBusy : kFoldWhenQuiet)) return true;
  const std::uintmax_t logged = std::uintmax_t(pages) * std::uintmax_t(pageBytes_);
  if (logged >= (busy ? kFoldBytesWhileBusy : kFoldBytesWhenQuiet)) return true;
  std::error_code unknown;
  const std::filesystem::space_info space =
      std::filesystem::space(file_.has_parent_path() ? file_.parent_path() : ".", unknown);
  // With 300 MB left the log is due at 100 MB, even while writes are coming. If the room cannot be
  // learnt, only the fixed limits above decide.
  return !unknown && logged >= space.available / kShareOfRoomLeft;
}

// Runs the migrations that the open database lacks. A new file has version 0 and takes all of
// them; one at version 3 takes entries 3 and 4. The path serves only to name the file in the
// error.
void SqliteStore::Migrate(const std::filesystem::path& file) {
  const auto version = [&] {
    const int found = ParseInt(FirstText(database_.Query("PRAGMA user_version")).value()).value();
    if (found > SizeOf(kMigrations)) throw DatabaseError(file.string() + " was written by a newer version");
    return found;
  };
  // A store that is up to date is opened without taking the database for writing, which a busy server's commits
  // hold nearly all the time: an operator's copy would wait for it, and give up.
  if (version() == SizeOf(kMigrations)) return;
  // The version is read again inside the transaction, since another process may have migrated the
  // file after the check above. Each script sets user_version itself, so tables and version change
  // together or not at all.
  InTransaction([&] {
    for (int step = version(); step < SizeOf(kMigrations); ++step) database_.RunScript(kMigrations[step]);
  });
}

void SqliteStore::Restore(const std::filesystem::path& source) {
  database_.CopyFrom(source, SizeOf(kMigrations));
  // The copy brings its source's version with it, so a backup from before a migration has to be
  // brought up to date here. An error then names the source and not this store's file.
  Migrate(source);
}

std::optional<Role> SqliteStore::RoleById(int id) {
  return FirstRole(database_.Query("SELECT * FROM roles WHERE id = ?", id));
}

std::optional<Role> SqliteStore::RoleByAccount(std::string_view account, int area) {
  return FirstRole(database_.Query("SELECT * FROM roles WHERE account = ? AND area = ?", account, area));
}

std::optional<Role> SqliteStore::RoleByToken(std::string_view tokenDigest) {
  return FirstRole(database_.Query("SELECT * FROM roles WHERE token_digest = ?", tokenDigest));
}

// The role's id and quota are not taken from `role`: SQLite assigns the id, and the quota starts
// at the column defaults of 1 used and 1 allowed. A second role for the same account and area
// breaks the UNIQUE constraint, and then no save is written either.
void SqliteStore::AddRole(const Role& role, const PGSave& save) {
  InTransaction([&] {
    database_.Run(
        "INSERT INTO roles (account, area, password_hash, registered_with, created, last_address) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        role.account, role.area, role.passwordHash, role.registeredWith, role.created, role.lastAddress);
    // last_insert_rowid() is the id that the role has just been given, so no other insert may come
    // between the two statements. In a new database the first is 100001, as the first migration
    // sets the sequence to 100000.
    database_.Run("INSERT INTO saves VALUES (last_insert_rowid(), ?, ?, ?)", save.playerData1, save.playerData2,
                  save.playerData3);
  });
}

// A role holds one token at a time. The new digest overwrites the old, and RoleByToken no longer
// finds the role by the earlier token.
void SqliteStore::RecordLogin(int roleId, std::string_view tokenDigest, std::string_view address) {
  database_.Run("UPDATE roles SET token_digest = ?, last_address = ? WHERE id = ?", tokenDigest, address, roleId);
}

// The role must exist: AddRole and CopyRole write a save with every role, and value() throws when
// there is none.
PGSave SqliteStore::ReadSave(int roleId) {
  return FirstSave(database_.Query("SELECT player, equipment, items FROM saves WHERE role_id = ?", roleId)).value();
}

// The count of restores used only rises. With 3 stored, a save that carries 2 leaves the row
// alone, and one that carries 4 sets it to 4.
void SqliteStore::WriteSave(int roleId, const PGSave& save, float restoresUsed) {
  InTransaction([&] {
    database_.Run("REPLACE INTO saves VALUES (?, ?, ?, ?)", roleId, save.playerData1, save.playerData2,
                  save.playerData3);
    // A row that stays as it was leaves its page out of the commit.
    database_.Run("UPDATE roles SET restores_used = ? WHERE id = ? AND restores_used < ?", restoresUsed, roleId,
                  restoresUsed);
  });
}

// Counts the new restores from whichever is higher, used or allowed, so that all of them can be
// used. With 5 used and 3 allowed, raising by 2 allows 7, where adding to what was allowed would
// give 5 and nothing to use.
void SqliteStore::RaiseRestoreQuota(int roleId, int restores) {
  database_.Run("UPDATE roles SET restores_allowed = max(restores_allowed, restores_used) + ? WHERE id = ?", restores,
                roleId);
}

std::optional<PGSave> SqliteStore::ReadDocument(std::string_view account, int area) {
  return FirstSave(
      database_.Query("SELECT data1, data2, data3 FROM documents WHERE account = ? AND area = ?", account, area));
}

std::optional<VersionedDocument> SqliteStore::ReadVersionedDocument(std::string_view account, int area) {
  Statement row = database_.Query("SELECT data1, data2, data3, version FROM documents WHERE account = ? AND area = ?",
                                  account, area);
  if (!row.Next()) return std::nullopt;
  return VersionedDocument{
      .document = {.playerData1 = row.Text(0), .playerData2 = row.Text(1), .playerData3 = row.Text(2)},
      .version = row.Int(3)};
}

// Writes over whatever version is there, unlike WriteDocumentIfAt. The first write of a document
// makes version 1. Only playerData1 is stored; the other two columns are always written empty.
void SqliteStore::WriteDocument(std::string_view account, int area, const PGSave& document, DocumentAuthor by) {
  InTransaction([&] {
    const int version = DocumentVersion(account, area).value_or(0) + 1;
    database_.Run("REPLACE INTO documents VALUES (?, ?, ?, '', '', ?)", account, area, document.playerData1, version);
    KeepVersion(account, area, version, document, by);
  });
}

// Writes only if the document is still at `version`, the copy that the caller changed. If two
// writers both read version 7, the first makes version 8; the second then matches no row, writes
// nothing and gets false. A document that does not exist gives false too.
bool SqliteStore::WriteDocumentIfAt(std::string_view account, int area, int version, const PGSave& document,
                                    DocumentAuthor by) {
  bool written = false;
  InTransaction([&] {
    // One conditional statement, so that of two writes over one version only one can win.
    written = database_
                  .Query(
                      "UPDATE documents SET data1 = ?, version = version + 1 "
                      "WHERE account = ? AND area = ? AND version = ? RETURNING version",
                      document.playerData1, account, area, version)
                  .Next();
    // In the same transaction as the update, so that a current version never lacks its entry in
    // the history.
    if (written) KeepVersion(account, area, version + 1, document, by);
  });
  return written;
}

std::optional<int> SqliteStore::DocumentVersion(std::string_view account, int area) {
  auto version =
      FirstText(database_.Query("SELECT version FROM documents WHERE account = ? AND area = ?", account, area));
  if (!version) return std::nullopt;
  return ParseInt(*version);
}

// Newest first. Versions whose text was not kept are listed as well, so DocumentAt may find
// nothing for an entry given here.
std::vector<DocumentVersionEntry> SqliteStore::DocumentHistory(std::string_view account, int area) {
  std::vector<DocumentVersionEntry> history;
  Statement row = database_.Query(
      "SELECT version, author, written FROM document_versions WHERE account = ? AND area = ? ORDER BY version DESC",
      account, area);
  while (row.Next()) history.push_back({.version = row.Int(0), .author = row.Int(1), .written = row.Int(2)});
  return history;
}

// An empty text is treated as a missing version, because KeepVersion stores one in place of a
// document that it does not keep whole.
std::optional<PGSave> SqliteStore::DocumentAt(std::string_view account, int area, int version) {
  auto text = FirstText(database_.Query(
      "SELECT data1 FROM document_versions WHERE account = ? AND area = ? AND version = ?", account, area, version));
  if (!text) return std::nullopt;
  if (!text || text->empty()) return std::nullopt;
  return PGSave{.playerData1 = std::move(*text)};
}

// Empty only when the version has no row. A version from before changes were recorded gives an
// empty text.
std::optional<std::string> SqliteStore::DocumentChange(std::string_view account, int area, int version) {
  return FirstText(database_.Query(
      "SELECT change FROM document_versions WHERE account = ? AND area = ? AND version = ?", account, area, version));
}

// Writes a version into the history and then trims the history. It opens no transaction, so it
// must be called within the one that writes the document.
void SqliteStore::KeepVersion(std::string_view account, int area, int version, const PGSave& document,
                              const DocumentAuthor& by) {
  int64_t held = 0;
  // The operator's versions are not summed, and VersionToKeep is given 0 for them. For others this
  // is the sum over all their documents, taken before the new row is added.
  if (by.roleId != kOperatorAuthor) {
    Statement row = database_.Query("SELECT coalesce(sum(size), 0) FROM document_versions WHERE author = ?", by.roleId);
    held = row.Next() ? row.Long(0) : 0;
  }
  const KeptVersion kept = VersionToKeep(document, by, held);
  database_.Run(
      "REPLACE INTO document_versions (account, area, version, author, written, data1, change, size, change_size) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      account, area, version, by.roleId, by.time, kept.whole ? std::string_view(document.playerData1) : "", kept.change,
      kept.wholeSize, kept.changeSize);
  // Run after the insert, so that the new version is among the rows that these statements weigh
  // against the writer's budget.
  if (kept.counted) {
    database_.Run(kBlankVersionsBeyondBudget, by.roleId, kWriterHistoryBytes);
    database_.Run(kDropVersionsBeyondBudget, by.roleId, kWriterHistoryBytes);
  }
  // A version goes once it is both one of more than the newest kept and older than the days kept.
  database_.Run("DELETE FROM document_versions WHERE account = ? AND area = ? AND version <= ? AND written < ?",
                account, area, version - kVersionsKept, by.time - kVersionDaysKept * kSecondsADay);
}

// The whole row is replaced, so nothing of the role's earlier values stays. An icon that is not a
// number is stored as 0.
void SqliteStore::WriteRank(int roleId, const PCRank& values) {
  database_.Run("REPLACE INTO ranks VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", roleId, values.areaId, values.nick_name,
                ParseInt(values.icon_path).value_or(0), values.artstr, values.level, values.ce, values.pvp,
                values.endles, values.answer);
}

// Appends to `ranks` and leaves what is there, so that several lists can be gathered into one.
// Equal values are ordered by the lower role id, and roles without a value come last, as SQLite
// sorts NULL below all else.
void SqliteStore::AddBestOfArea(std::string_view type, int area, int limit, std::vector<GetRank>& ranks) {
  // A column name cannot be bound as a parameter, so each type has a query of its own, each served
  // by an index of the second migration.
  const auto* query = std::ranges::find(kRankQueries, type, &std::pair<std::string_view, const char*>::first);
  Statement row = database_.Query(query->second, area, limit);
  while (row.Next()) {
    ranks.push_back(RankEntryInRow(row));
  }
}

std::optional<std::string> SqliteStore::SecretHash(std::string_view owner) {
  return FirstText(database_.Query("SELECT hash FROM secrets WHERE owner = ?", owner));
}

void SqliteStore::SetSecretHash(std::string_view owner, std::string_view hash) {
  database_.Run("REPLACE INTO secrets VALUES (?, ?)", owner, hash);
}

void SqliteStore::DeleteSecretHash(std::string_view owner) {
  database_.Run("DELETE FROM secrets WHERE owner = ?", owner);
}

std::optional<Brake> SqliteStore::ReadBrake(std::string_view kind, std::string_view subject) {
  Statement row =
      database_.Query("SELECT count, until, expires FROM brakes WHERE kind = ? AND subject = ?", kind, subject);
  if (!row.Next()) return std::nullopt;
  return Brake{.count = row.Int(0), .until = row.Long(1), .expires = row.Long(2)};
}

// Counts in a fixed window that begins with the first count. With 3600 seconds, a count at 1000
// gives 1 and ends at 4600; one at 2000 gives 2 and leaves the end alone; one at 4600 starts again
// at 1 with the end at 8200. A single statement does it, so servers that count at once lose
// nothing.
int SqliteStore::CountInWindow(std::string_view kind, std::string_view subject, int64_t now, int seconds) {
  const int64_t end = now + seconds;
  Statement row = database_.Query(
      "INSERT INTO brakes VALUES (?, ?, 1, ?, ?) ON CONFLICT (kind, subject) DO UPDATE SET "
      "count = CASE WHEN expires <= ? THEN 1 ELSE count + 1 END, "
      "until = CASE WHEN expires <= ? THEN excluded.until ELSE until END, "
      "expires = CASE WHEN expires <= ? THEN excluded.expires ELSE expires END RETURNING count",
      kind, subject, end, end, now, now, now);
  if (!row.Next()) throw DatabaseError("a brake counted nothing");
  return row.Int(0);
}

// Here every count moves the expiry, unlike in CountInWindow. With 60 seconds, counts at 100 and
// 150 give 1 and 2 and expire at 210; one at 210 starts again at 1. `until` is 0 in a new row and
// otherwise left as it is, for HoldBrake to set.
int SqliteStore::CountWhileRecent(std::string_view kind, std::string_view subject, int64_t now, int seconds) {
  Statement row = database_.Query(
      "INSERT INTO brakes VALUES (?, ?, 1, 0, ?) ON CONFLICT (kind, subject) DO UPDATE SET "
      "count = CASE WHEN expires <= ? THEN 1 ELSE count + 1 END, expires = excluded.expires RETURNING count",
      kind, subject, now + seconds, now);
  if (!row.Next()) throw DatabaseError("a brake counted nothing");
  return row.Int(0);
}

// Only lengthens a hold, so a late call with an earlier time cannot shorten it. It adds no row:
// the subject must have been counted first.
void SqliteStore::HoldBrake(std::string_view kind, std::string_view subject, int64_t until) {
  database_.Run("UPDATE brakes SET until = max(until, ?) WHERE kind = ? AND subject = ?", until, kind, subject);
}

// Takes the same bound as the counting, which starts again at 1 once expires <= now, so whether a
// row was swept or not makes no difference to the next count.
void SqliteStore::ForgetExpiredBrakes(int64_t now) { database_.Run("DELETE FROM brakes WHERE expires <= ?", now); }

// The first value given under a name stays for good. A later caller gets that one back and not its
// own, so callers must use what is returned. The row is there by the time it is read, whoever
// wrote it.
std::string SqliteStore::LastingFact(std::string_view name, std::string_view value) {
  std::string lasting;
  InTransaction([&] {
    database_.Run("INSERT OR IGNORE INTO facts VALUES (?, ?)", name, value);
    lasting = FirstText(database_.Query("SELECT value FROM facts WHERE name = ?", name)).value();
  });
  return lasting;
}

std::optional<std::string> SqliteStore::SeededVersion() {
  return FirstText(database_.Query("SELECT value FROM facts WHERE name = 'seeded version'"));
}

void SqliteStore::SetSeededVersion(std::string_view version) {
  database_.Run("REPLACE INTO facts VALUES ('seeded version', ?)", version);
}

// Moving a world to another database.

void SqliteStore::ForEachRole(const std::function<void(const Role&, const PGSave&)>& visit) {
  // Reads in batches, each starting after the last id visited, so that no one query stays open
  // over the whole table. `read` starts at a full batch to enter the loop, and a batch that is not
  // full ends it. When the roles fill the last batch exactly, one more query finds none.
  for (int after = 0, read = kRolesCopiedAtOnce; read == kRolesCopiedAtOnce;) {
    // The first nine columns are in the order that RoleInRow expects, and the save follows from 9
    // on. The LEFT JOIN and coalesce let a role without a save be visited with empty texts.
    Statement row = database_.Query(
        "SELECT id, account, area, password_hash, registered_with, created, last_address, restores_used, "
        "restores_allowed, coalesce(player, ''), coalesce(equipment, ''), coalesce(items, '') FROM roles "
        "LEFT JOIN saves ON saves.role_id = roles.id WHERE id > ? ORDER BY id LIMIT ?",
        after, kRolesCopiedAtOnce);
    for (read = 0; row.Next(); ++read) {
      const Role role = RoleInRow(row);
      visit(role, {row.Text(9), row.Text(10), row.Text(11)});
      after = role.id;
    }
  }
}

void SqliteStore::ForEachRank(const std::function<void(int roleId, const PCRank&)>& visit) {
  Statement row = database_.Query(
      "SELECT role_id, area, nickname, icon, sect, level, ce, pvp, endles, answer FROM ranks ORDER BY role_id");
  while (row.Next()) {
    visit(row.Int(0), RankValuesInRow(row));
  }
}

std::vector<DocumentKey> SqliteStore::Documents() {
  std::vector<DocumentKey> keys;
  Statement row = database_.Query("SELECT account, area FROM documents ORDER BY account, area");
  while (row.Next()) keys.push_back({row.Text(0), row.Int(1)});
  return keys;
}

std::vector<std::string> SqliteStore::SecretOwners() {
  std::vector<std::string> owners;
  Statement row = database_.Query("SELECT owner FROM secrets ORDER BY owner");
  while (row.Next()) owners.push_back(row.Text(0));
  return owners;
}

// Keeps the role's id, which its save, rank and document versions refer to. The token is not
// copied, so the role has none here until its next RecordLogin. An id or an account and area
// already present make the insert fail.
void SqliteStore::CopyRole(const Role& role, const PGSave& save) {
  InTransaction([&] {
    // An id given to AUTOINCREMENT moves its sequence past it.
    database_.Run(
        "INSERT INTO roles (id, account, area, password_hash, registered_with, created, last_address, restores_used, "
        "restores_allowed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        role.id, role.account, role.area, role.passwordHash, role.registeredWith, role.created, role.lastAddress,
        role.quota.currentDownLoad, role.quota.maxDownLoad);
    database_.Run("INSERT INTO saves VALUES (?, ?, ?, ?)", role.id, save.playerData1, save.playerData2,
                  save.playerData3);
  });
}

// Writes the version as it is given, with no budget or age applied. Versions may come in any order
// and more than once.
void SqliteStore::CopyDocumentVersion(std::string_view account, int area, int version, const PGSave& document,
                                      DocumentAuthor by) {
  InTransaction([&] {
    database_.Run(
        "REPLACE INTO document_versions (account, area, version, author, written, data1, change, size, change_size) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        account, area, version, by.roleId, by.time, document.playerData1, by.change,
        std::ssize(document.playerData1) + std::ssize(by.change), std::ssize(by.change));
    // The document ends at the highest version copied: after version 3, a copy of version 2 goes
    // into the history but leaves the document at 3.
    database_.Run(
        "INSERT INTO documents VALUES (?, ?, ?, '', '', ?) ON CONFLICT (account, area) DO UPDATE SET "
        "data1 = excluded.data1, version = excluded.version WHERE excluded.version > documents.version",
        account, area, document.playerData1, version);
  });
}

}  // namespace biluo
