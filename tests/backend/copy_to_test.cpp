// Moving a SQLite server's world to PostgreSQL with `biluo-server copy-to`, and the operator's commands on it.
#include "backend/store_copy.h"
#include "backend_fixture.h"
#include "support/server_command.h"

namespace biluo {
namespace {

using testing::HasSubstr;
using testing::Not;

// The account under which the guild document is stored; each use below pairs it with area 1.
constexpr char kGuild[] = "GangAccount2";

// All that a world holds, read through the Store interface, in a form that two worlds can be compared in.
std::string Contents(Store& store) {
  // Entries are appended in the order in which the store hands them out, so two worlds give the
  // same text only if both engines also list roles, ranks, documents, versions and secrets in the
  // same order.
  std::string text;
  store.ForEachRole([&](const Role& role, const PGSave& save) {
    text += Cat("role ", role.id, ' ', role.account, ' ', role.area, ' ', role.passwordHash, ' ', role.registeredWith,
                ' ', role.created, ' ', role.lastAddress, ' ', role.quota.currentDownLoad, '/', role.quota.maxDownLoad,
                ' ', ToJson(save), '\n');
  });
  store.ForEachRank([&](int roleId, const PCRank& values) { text += Cat("rank ", roleId, ' ', ToJson(values), '\n'); });
  // A listed document without a current text, or a listed version whose text is no longer kept,
  // makes value() throw: such a world fails the test instead of comparing as equal.
  for (const DocumentKey& key : store.Documents()) {
    const auto current = store.ReadVersionedDocument(key.account, key.area).value();
    text +=
        Cat("document ", key.account, ' ', key.area, " at ", current.version, ' ', current.document.playerData1, '\n');
    for (const DocumentVersionEntry& entry : store.DocumentHistory(key.account, key.area)) {
      text += Cat("  version ", entry.version, " by ", entry.author, " at ", entry.written, ' ',
                  store.DocumentAt(key.account, key.area, entry.version).value().playerData1, '\n');
    }
  }
  for (const std::string& owner : store.SecretOwners())
    text += Cat("secret ", owner, ' ', *store.SecretHash(owner), '\n');
  // The dash keeps a store that has no seeded version apart from one that has.
  return text + Cat("seeded ", store.SeededVersion().value_or("-"));
}

// A SQLite world with a little of everything: roles with saves and quotas, ranks, a guild written by a player over
// the operator's version, and the admin secret.
class CopyTo : public testing::Test {
 protected:
  // The backend lives only as long as this constructor, so it has let go of the SQLite file before
  // a test opens that file or runs the command on it.
  CopyTo() {
    Backend world(folder_.path(), {.clock = [] { return int64_t{1767225600}; }, .throwaway = true});
    const auto call = [&](const char* endpoint, const auto& request, const std::string& peer) {
      return world.Handle(endpoint, ToJson(request), peer);
    };
    for (int player = 0; player < kRoles; ++player) {
      const PlayerData identity{.account = Cat("player", player), .password = "password", .areaId = 1};
      call("role", identity, Cat("10.1.0.", player));
      // Kept in the order of the players: tokens_[1] belongs to player1, which the ranks below
      // rely on.
      tokens_.push_back(FromJson<PGData>(call("login", identity, "10.1.0.9")).token);
      const std::string text = EncryptionCode::CompressString(Cat("save of ", player));
      call("update", UpRole{ToJson(PGSave{text, text, text}), identity.account, tokens_.back()}, "10.1.0.9");
    }
    // The values differ from player to player, so that ranks swapped in copying would show:
    // player0 gets level 100 and ce 1.5e12, player1 level 101 and ce 3e12. The last role stays
    // without a rank.
    for (int player = 0; player < kRanked; ++player) {
      const PCRank values{.nick_name = Cat("侠客", player),
                          .icon_path = "3",
                          .artstr = "天山",
                          .level = 100 + player,
                          .ce = 1.5e12f * static_cast<float>(player + 1),
                          .pvp = player,
                          .endles = 2.25f,
                          .answer = 7,
                          .areaId = 1};
      call("updateRank", UpRole{ToJson(values), Cat("player", player), tokens_[player]}, "10.1.0.9");
    }
    Operator operate = world.Operate();
    // Written twice, so that a version with 5 lies in the history beneath the current 9, and a
    // copy of the current text alone would not pass for the whole world.
    operate.ReplaceDocument(kGuild, 1, R"({"gangNickname":"青云帮","gangId":"G000000001","gangGoldCurrent":5})");
    operate.ReplaceDocument(kGuild, 1, R"({"gangNickname":"青云帮","gangId":"G000000001","gangGoldCurrent":9})");
    // Role ids count up from 100001, so this is player0, whose save a later test expects his login
    // to bring.
    operate.RaiseRestoreQuota(100001, 3);
    operate.SetAdminSecret("an operator's secret");
  }

  std::unique_ptr<Store> Sqlite() const {
    return std::make_unique<SqliteStore>(Backend::DatabaseFile(folder_.path()), Durability::Process);
  }
  // Hands back the status unchecked, as some tests need the command to fail.
  CommandRun CopyToDatabase() const { return RunServerCommand(folder_.path(), "", {"copy-to", database_.url()}); }

  static constexpr int kRoles = 3;
  // May not exceed kRoles, as each ranked player needs a token.
  static constexpr int kRanked = 2;
  const TemporaryFolder folder_;
  // Each test gets a fixture of its own, and with it a database that nothing has been copied into
  // yet.
  TestDatabase database_;
  std::vector<std::string> tokens_;
};

TEST_F(CopyTo, CarriesTheWholeWorldAndSaysWhatItCopied) {
  const CommandRun copied = CopyToDatabase();
  ASSERT_EQ(copied.status, 0) << copied.printed;
  PostgresStore postgres(database_.url(), Durability::Process);
  const auto sqlite = Sqlite();
  EXPECT_EQ(Contents(postgres), Contents(*sqlite));
  // Counted from the source rather than written down, since the backend seeds documents of its own
  // besides the guild.
  size_t versions = 0;
  for (const DocumentKey& key : sqlite->Documents()) versions += sqlite->DocumentHistory(key.account, key.area).size();
  EXPECT_THAT(copied.printed, HasSubstr(Cat("copied ", kRoles, " roles with their saves, ", kRanked, " ranks, ",
                                            sqlite->Documents().size(), " documents with ", versions, " versions, and ",
                                            sqlite->SecretOwners().size(), " secrets")));
}

TEST_F(CopyTo, LeavesAWorldThatServersOnPostgresqlServe) {
  ASSERT_EQ(CopyToDatabase().status, 0);
  // The folder still holds the SQLite file, but openStore makes this backend work on the copy.
  Backend served(folder_.path(),
                 {.throwaway = true, .openStore = PostgresStore::Opener(database_.url(), Durability::Process)});
  // A player logs in with his password and, as the operator let him restore, gets his save; the guild is as it was.
  const PlayerData identity{.account = "player0", .password = "password", .areaId = 1};
  const auto login = FromJson<PGData>(served.Handle("login", ToJson(identity)));
  ASSERT_EQ(login.code, kSuccess) << login.message;
  EXPECT_EQ(EncryptionCode::DecompressString(login.roleInfo.playerData1), "save of 0");
  EXPECT_THAT(served.Operate().ShowDocument(kGuild, 1), HasSubstr("\"gangGoldCurrent\":9"));
  // A newcomer's role comes after every copied one.
  served.Handle("role", ToJson(PlayerData{.account = "newcomer", .password = "password", .areaId = 1}), "10.2.0.1");
  const auto newcomer = FromJson<PGData>(
      served.Handle("login", ToJson(PlayerData{.account = "newcomer", .password = "password", .areaId = 1})));
  // The copied roles hold 100001 to 100003, so the next id is 100004; counting from the start
  // again would collide with player0.
  EXPECT_EQ(newcomer.roleInfo.roleId, 100001 + kRoles);
}

TEST_F(CopyTo, RefusesADatabaseThatHoldsAWorldAndChangesNothing) {
  ASSERT_EQ(CopyToDatabase().status, 0);
  PostgresStore postgres(database_.url(), Durability::Process);
  // Taken after the first copy, so that the comparison at the end shows the effect of the refused
  // one alone.
  const std::string before = Contents(postgres);
  const CommandRun again = CopyToDatabase();
  EXPECT_NE(again.status, 0);
  EXPECT_THAT(again.printed, HasSubstr("already holds a world"));
  EXPECT_EQ(Contents(postgres), before);
}

// A database with nothing but a role or a rank in it is no empty one either.
TEST_F(CopyTo, RefusesADatabaseWithOnlyARoleOrARank) {
  // The rank names a role that does not exist there, so looking for roles alone would not find it.
  const std::pair<const char*, std::function<void(Store&)>> strays[] = {
      {"a role", [](Store& to) { to.AddRole({.account = "stray", .area = 1, .passwordHash = "h"}, {}); }},
      {"a rank", [](Store& to) { to.WriteRank(100001, {.nick_name = "stray", .icon_path = "1", .areaId = 1}); }}};
  for (const auto& [what, add] : strays) {
    // A new database for each case; otherwise the role added first would already explain the
    // refusal of the second.
    const TestDatabase database;
    PostgresStore to(database.url(), Durability::Process);
    add(to);
    const std::string before = Contents(to);
    // Called directly rather than through the command, so the refusal arrives as an exception.
    EXPECT_THROW(CopyWorld(*Sqlite(), to), std::invalid_argument) << what;
    EXPECT_EQ(Contents(to), before) << what;
  }
}

TEST_F(CopyTo, RefusesAFolderWithoutAWorld) {
  const TemporaryFolder empty;
  // The target is still empty here, so only the source folder can be the reason for the refusal.
  const CommandRun copied = RunServerCommand(empty.path(), "", {"copy-to", database_.url()});
  EXPECT_NE(copied.status, 0);
  EXPECT_THAT(copied.printed, HasSubstr("there is no database in"));
}

// The operator's commands of a running world, each once, on PostgreSQL.
TEST(OperatorCommandsOnPostgresql, ChangeAndShowTheWorldThatTheServersShare) {
  const TemporaryFolder folder;
  TestDatabase database;
  // Expects success of each command but goes on after a failure; the backup at the end, which must
  // fail, therefore does not go through it.
  const auto run = [&](const std::vector<std::string>& words, const std::string& input = "") {
    const CommandRun done = RunServerCommand(folder.path(), database.url(), words, input);
    EXPECT_EQ(done.status, 0) << Join(words, " ") << ": " << done.printed;
    return done.printed;
  };
  // With a dash in place of the document, its text is passed as input; edit-document below takes
  // its JSON as an argument.
  run({"publish-notice", "1", "-"}, R"({"blocks":["今晚维护\n"]})");
  EXPECT_THAT(run({"show-notice", "1"}), HasSubstr("今晚维护"));
  EXPECT_THAT(run({"open-area"}), HasSubstr("is open"));
  run({"replace-document", kGuild, "1", "-"}, R"({"gangNickname":"青云帮","gangId":"G000000001"})");
  EXPECT_THAT(run({"edit-document", kGuild, "1", R"({"gangGoldCurrent":7})"}), HasSubstr("\"gangGoldCurrent\":7"));
  const std::string history = run({"document-history", kGuild, "1"});
  EXPECT_THAT(history, HasSubstr("operator"));
  // The seeded version, the replaced one, the edited one.
  const std::vector<std::string> lines = Split(Trim(history), "\n");
  // A heading and three versions. The replaced version is the middle one, hence lines[2], and its
  // number is the first of the columns parted by tabs. The count is asserted because indexing a
  // shorter list would be undefined.
  ASSERT_EQ(lines.size(), 4u) << history;
  const std::string replaced = Split(lines[2], "\t")[0];
  EXPECT_THAT(run({"restore-document", kGuild, "1", replaced}), HasSubstr("is the newest again"));
  // The replaced text never had gangGoldCurrent at 7; only the edit set it, so its absence shows
  // that the restored version is the one being served.
  EXPECT_THAT(run({"show-document", kGuild, "1"}), Not(HasSubstr("gangGoldCurrent\":7")));
  const CommandRun backup = RunServerCommand(folder.path(), database.url(), {"backup", "copy.sqlite"});
  EXPECT_NE(backup.status, 0);
  EXPECT_THAT(backup.printed, HasSubstr("pg_dump"));
}

}  // namespace
}  // namespace biluo
