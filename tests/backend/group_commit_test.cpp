#include <gmock/gmock.h>
#include <libpq-fe.h>

#include <atomic>
#include <future>
#include <latch>
#include <mutex>
#include <set>
#include <thread>

#include "backend/group_commit.h"
#include "backend/sqlite_store.h"
#include "backend_fixture.h"
#include "engine/files.h"
#include "engine/strings.h"

namespace biluo {
namespace {

class GroupCommitTest : public testing::TestWithParam<Engine> {
 protected:
  // A new connection to the one database of the test.
  std::unique_ptr<Store> Open(Durability durability = Durability::Process) {
    if (GetParam() == Engine::Sqlite) return std::make_unique<SqliteStore>(folder.path() / "store.sqlite", durability);
    if (!database) database.emplace();
    return std::make_unique<PostgresStore>(database->url(), durability);
  }

  TemporaryFolder folder;
  std::optional<TestDatabase> database;
};

TEST_P(GroupCommitTest, AWriteThatFailsInABatchLeavesTheOthersInAndItsOwnPartOut) {
  const std::unique_ptr<Store> readerStore = Open();
  Store& reader = *readerStore;
  GroupCommit writes(Open());

  // The first write holds the committing thread while the rest arrive, so that they are committed together.
  std::latch arrived(1);
  writes.Submit([&arrived](Store&) { arrived.wait(); }, [](bool) {});
  constexpr int kWrites = 8;
  constexpr int kFailing = 3;
  std::vector<int> outcomes(kWrites, -1);
  std::latch answered(kWrites);
  for (int index = 0; index < kWrites; ++index) {
    writes.Submit(
        [index](Store& store) {
          store.WriteSave(index + 1, {.playerData1 = Cat("save ", index)}, 0);
          if (index == kFailing) throw DatabaseError("disk said no");
        },
        [&outcomes, &answered, index](bool committed) {
          outcomes[index] = committed;
          answered.count_down();
        });
  }
  arrived.count_down();
  answered.wait();

  for (int index = 0; index < kWrites; ++index) {
    EXPECT_EQ(outcomes[index], index != kFailing) << index;
    if (index == kFailing) {
      EXPECT_THROW(reader.ReadSave(index + 1), std::bad_optional_access) << "half of it was kept";
    } else {
      EXPECT_EQ(reader.ReadSave(index + 1).playerData1, Cat("save ", index));
    }
  }
  EXPECT_TRUE(writes.Commit([](Store& store) { store.WriteSave(99, {.playerData1 = "after"}, 0); }));
  EXPECT_EQ(reader.ReadSave(99).playerData1, "after");
}

// A write is committed, and seen by readers, before its log reaches the disk; it is answered only after, and as
// failed when the log could not be put there.
TEST_P(GroupCommitTest, AnswersAWriteOnlyOnceTheSyncAfterItsCommitHasEnded) {
  for (const bool synced : {true, false}) {
    const std::unique_ptr<Store> readerStore = Open();
    Store& reader = *readerStore;
    std::promise<void> diskDone;
    std::shared_future<void> diskDoneLater = diskDone.get_future().share();
    std::latch syncing(1);
    GroupCommit writes(Open(Durability::PowerLoss), [&] {
      syncing.count_down();
      diskDoneLater.wait();
      return synced;
    });

    std::promise<bool> answer;
    std::future<bool> answered = answer.get_future();
    writes.Submit(
        [synced](Store& store) {
          store.WriteSave(1, {.playerData1 = std::string(synced ? "saved" : "saved, not synced")}, 0);
        },
        [&answer](bool committed) { answer.set_value(committed); });
    syncing.wait();
    EXPECT_EQ(reader.ReadSave(1).playerData1, std::string(synced ? "saved" : "saved, not synced"));
    EXPECT_EQ(answered.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout) << synced;
    diskDone.set_value();
    EXPECT_EQ(answered.get(), synced);
  }
}

// While writes keep coming the log grows long, but one write at a time leaves it as short as SQLite keeps it.
TEST(GroupCommit, WritesOneAtATimeKeepTheLogShort) {
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.path() / "store.sqlite";
  GroupCommit writes(std::make_unique<SqliteStore>(file, Durability::Process));
  constexpr int kWrites = 1500;  // each a page of the file's 64 kB
  const std::string save(40'000, 's');
  for (int index = 0; index < kWrites; ++index) {
    ASSERT_TRUE(writes.Commit([&](Store& store) { store.WriteSave(index % 100 + 1, {.playerData1 = save}, 0); }));
  }
  constexpr uintmax_t kFrameBytes = (64 << 10) + 24;
  EXPECT_LT(std::filesystem::file_size(file.string() + "-wal"), 1100 * kFrameBytes);
  EXPECT_EQ(SqliteStore(file, Durability::Process).ReadSave(100).playerData1, save);
}

// A database that restarts loses what was committed, not yet on disk, and then every connection; a wait for the disk
// on a connection opened after the commit would vouch for a commit that is gone. Here the wait's connection is ended
// while a batch commits: that batch is refused, and the next is answered on a connection of its own.
TEST(GroupCommit, RefusesABatchWhoseWaitForTheDiskLostItsConnection) {
  const TestDatabase database;
  GroupCommit writes(std::make_unique<PostgresStore>(database.url(), Durability::PowerLoss));
  ASSERT_TRUE(writes.Commit([](Store& store) { store.WriteSave(1, {.playerData1 = "first"}, 0); }));

  const std::unique_ptr<PGconn, void (*)(PGconn*)> admin(PQconnectdb(database.url().c_str()), PQfinish);
  ASSERT_EQ(PQstatus(admin.get()), CONNECTION_OK);
  const auto endSyncConnection = [&] {
    // Only the connection that waits for the disk writes a sync mark.
    const std::unique_ptr<PGresult, void (*)(PGresult*)> ended(
        PQexec(admin.get(), "SELECT pg_terminate_backend(owner) FROM sync_marks"), PQclear);
    ASSERT_EQ(PQresultStatus(ended.get()), PGRES_TUPLES_OK) << PQerrorMessage(admin.get());
    PQclear(PQexec(admin.get(), "DELETE FROM sync_marks"));
  };
  std::latch ended(1);
  std::promise<bool> answer;
  writes.Submit(
      [&](Store& store) {
        ended.wait();
        store.WriteSave(2, {.playerData1 = "while the wait's connection ended"}, 0);
      },
      [&answer](bool committed) { answer.set_value(committed); });
  endSyncConnection();
  ended.count_down();
  EXPECT_FALSE(answer.get_future().get());

  EXPECT_TRUE(writes.Commit([](Store& store) { store.WriteSave(3, {.playerData1 = "after"}, 0); }));
}

// The connection is lost as the batch commits, when the database may have committed it without saying so: its writes
// are answered as failed, and not run again.
TEST(GroupCommit, ABatchWhoseConnectionIsLostAtItsCommitIsNotWrittenAgain) {
  const TestDatabase database;
  GroupCommit writes(std::make_unique<PostgresStore>(database.url(), Durability::Process));
  const std::unique_ptr<PGconn, void (*)(PGconn*)> admin(PQconnectdb(database.url().c_str()), PQfinish);
  ASSERT_EQ(PQstatus(admin.get()), CONNECTION_OK);
  int runs = 0;
  const bool committed = writes.Commit([&](Store& store) {
    ++runs;
    store.WriteSave(1, {.playerData1 = "once"}, 0);
    // The connection that writes is the only one in a transaction; this ends it and waits until it has ended.
    PQclear(PQexec(admin.get(),
                   "SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                   "WHERE state = 'idle in transaction' AND pid <> pg_backend_pid()"));
  });
  EXPECT_FALSE(committed);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(writes.Commit([](Store& store) { store.WriteSave(2, {.playerData1 = "after"}, 0); }));
}

// Writes spread over several connections, each committing batches of its own and waiting for the disk after them,
// and yet the writes of one key keep the order in which they came: each finds the one before it in place.
TEST(GroupCommit, KeepsEachKeysWritesInOrderOverSeveralConnections) {
  const TestDatabase database;
  constexpr int kConnections = 4;
  std::vector<std::unique_ptr<Store>> stores;
  for (int connection = 0; connection < kConnections; ++connection) {
    stores.push_back(std::make_unique<PostgresStore>(database.url(), Durability::PowerLoss));
  }
  GroupCommit writes(std::move(stores));
  ASSERT_EQ(writes.connections(), kConnections);

  constexpr int kKeys = 13;
  constexpr int kWritesEach = 40;
  std::mutex mutex;
  std::set<std::thread::id> committers;
  std::atomic<int> failed = 0;
  std::latch answered(kKeys * kWritesEach);
  for (int turn = 1; turn <= kWritesEach; ++turn) {
    for (int key = 1; key <= kKeys; ++key) {
      writes.Submit(
          [&, key, turn](Store& store) {
            if (turn > 1 && store.ReadSave(key).playerData1 != Cat(turn - 1)) throw DatabaseError("out of order");
            store.WriteSave(key, {.playerData1 = Cat(turn)}, 0);
            const std::lock_guard lock(mutex);
            committers.insert(std::this_thread::get_id());
          },
          [&](bool committed) {
            failed += !committed;
            answered.count_down();
          },
          key);
    }
  }
  answered.wait();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(committers.size(), kConnections) << "the writes did not spread";
  PostgresStore reader(database.url(), Durability::Process);
  for (int key = 1; key <= kKeys; ++key) EXPECT_EQ(reader.ReadSave(key).playerData1, Cat(kWritesEach)) << key;
}

INSTANTIATE_TEST_SUITE_P(, GroupCommitTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

}  // namespace
}  // namespace biluo
