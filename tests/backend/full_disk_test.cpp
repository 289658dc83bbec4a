#include <libpq-fe.h>
#include <pwd.h>
#include <sys/mount.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include "backend/backend.h"
#include "backend/database.h"
#include "backend/postgres_store.h"
#include "backend/sqlite_store.h"
#include "engine/files.h"
#include "engine/strings.h"
#include "protocol/accounts.h"
#include "protocol/records.h"
#include "support/postgres_cluster.h"

namespace biluo {
namespace {

using namespace std::chrono_literals;

constexpr int kClients = 64;
constexpr char kNoRoomMessage[] = "服务器存储异常，请稍后再试";

// A file system of its own, so small that the saves fill it; only where this process may mount one.
class SmallDisk {
 public:
  explicit SmallDisk(const std::filesystem::path& at) : at_(at) {
    std::filesystem::create_directories(at_);
    mounted_ = mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=48m,mode=0700") == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  std::uintmax_t Free() const { return std::filesystem::space(at_).available; }

  // Takes all the room that is left, as another program would.
  void Fill() {
    std::ofstream ballast(at_ / "ballast", std::ios::binary | std::ios::app);
    const std::string block(4096, 'x');
    while (ballast.write(block.data(), block.size()) && ballast.flush()) continue;
  }
  // Gives that much room back.
  void Free(std::uintmax_t bytes) {
    const std::filesystem::path ballast = at_ / "ballast";
    const std::uintmax_t size = std::filesystem::file_size(ballast);
    std::filesystem::resize_file(ballast, size > bytes ? size - bytes : 0);
  }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
};

// A save that no later one repeats: its client, its round and a body that grows with the rounds while `growing`, so
// that the database has to grow too.
std::string SaveText(int client, int round, size_t bytes) {
  std::mt19937 dice(client * 100'003 + round);
  std::string text = Cat(client, ':', round, ':');
  while (text.size() < bytes) text += "0123456789abcdef"[dice() % 16];
  return text;
}

struct Client {
  std::string account;
  std::string token;
  std::string acknowledged;  // the last save that was answered as stored
  int refusals = 0;
  std::string refusal;  // the message of the last
};

class Journal {
 public:
  std::function<void(std::string_view)> Writer() {
    return [this](std::string_view line) {
      const std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
    };
  }
  int Count(std::string_view text) {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::ranges::count_if(lines_, [text](const std::string& line) { return Contains(line, text); }));
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// A server whose disk fills while 64 games save, then is given room again: it refuses clearly, lets players log in
// and read meanwhile, serves again on its own, and keeps every save that it acknowledged.
// `options` open the database on `disk`; `store` opens another connection to it.
// `options` open the database on `disk`; `store` opens another connection to it. Once room is made, the games save
// for `steadyFor` more, in which the room stays room.
void FillAndFree(SmallDisk& disk, const std::filesystem::path& data, BackendOptions options, const StoreOpener& store,
                 std::uintmax_t room, std::chrono::seconds steadyFor) {
  Journal journal;
  std::array<Client, kClients> clients;
  options.throwaway = true;
  options.journal = journal.Writer();
  {
    Backend backend(data, std::move(options));
    const auto call = [&backend]<class Reply>(const char* endpoint, const auto& request, Reply,
                                              const std::string& peer = "10.0.0.1") {
      return FromJson<Reply>(backend.Handle(endpoint, ToJson(request), peer));
    };
    for (int index = 0; index < kClients; ++index) {
      Client& client = clients[index];
      client.account = Cat("player", index);
      const PlayerData identity{.account = client.account, .password = "secret", .areaId = 1};
      // Each from an address of its own, as registrations from one address are throttled.
      ASSERT_EQ(call("role", identity, PCode{}, Cat("10.9.0.", index)).code, kSuccessText);
      const PGData login = call("login", identity, PGData{});
      ASSERT_EQ(login.code, kSuccess);
      client.token = login.token;
    }

    std::atomic<bool> saving = true, growing = true;
    std::atomic<int> acknowledged = 0;
    const auto play = [&](int index) {
      Client& client = clients[index];
      for (int round = 0; saving; ++round) {
        const size_t bytes = std::min<size_t>(40'000 + (growing ? round * 2'000 : 0), 400'000);
        const PGSave save{.playerData1 = SaveText(index, round, bytes)};
        const auto reply = call("update", UpRole{ToJson(save), client.account, client.token}, PCode{});
        if (reply.code == kSuccessText) {
          client.acknowledged = save.playerData1;
          ++acknowledged;
        } else {
          ++client.refusals;
          client.refusal = reply.message;
          std::this_thread::sleep_for(20ms);  // as a game waits before it tries again
        }
      }
    };
    const auto refusals = [&] {
      return std::ranges::count_if(clients, [](const Client& client) { return client.refusals > 0; });
    };
    {
      std::vector<std::jthread> games;
      for (int index = 0; index < kClients; ++index) games.emplace_back(play, index);
      std::this_thread::sleep_for(500ms);
      disk.Fill();
      for (auto waited = 0ms; refusals() < kClients && waited < 30s; waited += 50ms) {
        std::this_thread::sleep_for(50ms);
        disk.Fill();  // what the log gave back is taken again
      }
      saving = false;
    }
    ASSERT_EQ(refusals(), kClients) << "every game met the full disk";
    for (const Client& client : clients) EXPECT_EQ(client.refusal, kNoRoomMessage);

    // A player logs in and reads his role while nothing can be written.
    const PlayerData identity{.account = clients[0].account, .password = "secret", .areaId = 1};
    const PGData login = call("login", identity, PGData{});
    ASSERT_EQ(login.code, kSuccess) << login.message;
    const PGRole own{.account = identity.account, .areaId = "1", .token = login.token};
    EXPECT_TRUE(call("getRole", own, PlayerData{}).playerData1 == clients[0].acknowledged);

    // Room is made, and the games save as before, without a restart.
    disk.Free(room);
    growing = false;
    saving = true;
    const int before = acknowledged;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration servedAgainAfter{};
    int inTheLastSecond = 0;
    {
      std::vector<std::jthread> games;
      for (int index = 0; index < kClients; ++index) games.emplace_back(play, index);
      while (acknowledged == before && std::chrono::steady_clock::now() - start < 10s) std::this_thread::sleep_for(5ms);
      servedAgainAfter = std::chrono::steady_clock::now() - start;
      if (steadyFor > 1s) {
        std::this_thread::sleep_for(steadyFor - 1s);
        const int then = acknowledged;
        std::this_thread::sleep_for(1s);
        inTheLastSecond = acknowledged - then;
      }
      saving = false;
    }
    EXPECT_LT(servedAgainAfter, 5s);
    if (steadyFor > 1s) {
      EXPECT_GT(inTheLastSecond, kClients) << "the room made stayed room, seconds on";
    }
    clients[0].token = call("login", identity, PGData{}).token;
    EXPECT_EQ(call("update",
                   UpRole{ToJson(PGSave{.playerData1 = clients[0].acknowledged}), identity.account, clients[0].token},
                   PCode{})
                  .code,
              kSuccessText);
  }

  // Nothing acknowledged was lost.
  const std::unique_ptr<Store> reader = store();
  for (const Client& client : clients) {
    const auto role = reader->RoleByAccount(client.account, 1);
    ASSERT_TRUE(role);
    EXPECT_TRUE(reader->ReadSave(role->id).playerData1 == client.acknowledged) << client.account;
  }
  // The operator reads of it in a line or two, not one for each refusal.
  EXPECT_LE(journal.Count("\"update\" from"), 1);
  EXPECT_LE(journal.Count("\"update\" refused (500)"), 2);
}

TEST(FullDisk, RefusesClearlyReadsMeanwhileAndServesAgainOnceThereIsRoom) {
  TemporaryFolder folder;
  SmallDisk disk(folder.path() / "disk");
  if (!disk.mounted()) GTEST_SKIP() << "this process may not mount a file system";
  const std::filesystem::path data = folder.path() / "disk" / "world";
  FillAndFree(disk, data, {}, SqliteStore::Opener(Backend::DatabaseFile(data), Durability::Process), 16 << 20, 3s);
  if (HasFatalFailure()) return;
  Database check(Backend::DatabaseFile(data), Durability::Process);
  Statement integrity = check.Query("PRAGMA integrity_check");
  ASSERT_TRUE(integrity.Next());
  EXPECT_EQ(integrity.Text(0), "ok");
}

// PostgreSQL refuses for room where a world's tables are kept on a disk that fills. Each save leaves its old row to
// the vacuum there, so the room made is taken again within seconds: it is only seen to be served again.
TEST(FullDisk, OnPostgresqlTheDatabasesRefusalIsAnsweredAndOutlived) {
  TemporaryFolder folder;
  SmallDisk disk(folder.path() / "disk");
  if (!disk.mounted()) GTEST_SKIP() << "this process may not mount a file system";
  const PostgresCluster& cluster = TestPostgres();
  // The server runs as its own user, which must reach the folder.
  std::filesystem::permissions(folder.path(), std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
  if (const passwd* server = getpwnam("postgres"); server && geteuid() == 0) {
    ASSERT_EQ(chown((folder.path() / "disk").c_str(), server->pw_uid, server->pw_gid), 0);
  }
  const auto run = [&cluster](const std::string& sql) {
    const std::unique_ptr<PGconn, void (*)(PGconn*)> connection(PQconnectdb(cluster.Url().c_str()), PQfinish);
    const std::unique_ptr<PGresult, void (*)(PGresult*)> result(PQexec(connection.get(), sql.c_str()), PQclear);
    return PQresultStatus(result.get()) == PGRES_COMMAND_OK ? std::string()
                                                            : std::string(PQerrorMessage(connection.get()));
  };
  const std::string tablespace = Cat("small_", getpid());
  ASSERT_EQ(run(Cat("CREATE TABLESPACE ", tablespace, " LOCATION '", (folder.path() / "disk").string(), "'")), "");
  ASSERT_EQ(run(Cat("CREATE DATABASE ", tablespace, " TABLESPACE ", tablespace)), "");
  const std::string url = cluster.Url(tablespace);
  FillAndFree(disk, folder.path() / "world", {.openStore = PostgresStore::Opener(url, Durability::Process)},
              PostgresStore::Opener(url, Durability::Process), std::numeric_limits<std::uintmax_t>::max(), 0s);
  EXPECT_EQ(run(Cat("DROP DATABASE ", tablespace, " WITH (FORCE)")), "");
  EXPECT_EQ(run(Cat("DROP TABLESPACE ", tablespace)), "");
}

}  // namespace
}  // namespace biluo
