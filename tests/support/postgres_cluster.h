// A PostgreSQL of its own for a test or a bench: Debian's server binaries, a fresh folder, a private socket.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace biluo {

struct PostgresOptions {
  // Where the cluster's folder is made; the system's temporary folder when empty. The folder is on a disk that syncs,
  // as commits are only as durable as it: a folder in memory would make every fsync free.
  std::filesystem::path parent;
  // Given an address, the server listens on TCP there too, at `port` (a free one when 0), beside its socket.
  std::string tcpAddress;
  int port = 0;
  int maxConnections = 300;
  // More settings, such as "shared_buffers=1GB".
  std::vector<std::string> settings;
  // The network namespace (as `ip netns add` names it) that the server runs in; this process's own when empty.
  std::string networkNamespace;
  // The cluster's folder itself, made anew (whatever was there goes), in place of a new one under `parent`.
  std::filesystem::path folder;
  // The server outlives this process, and is not stopped when the object ends: for a cluster that a run of tests
  // starts once and stops at its end.
  bool detached = false;
};

// initdb into a new folder, then started. When the object ends it is stopped at once, as by a crash, and its folder
// removed. When this process runs as root, the server's programs run as the "postgres" user, which then owns the
// folder: PostgreSQL refuses to run as root.
class PostgresCluster {
 public:
  // The database that the cluster starts with, beside PostgreSQL's own, and the superuser that reaches it.
  static constexpr char kDatabase[] = "biluo";
  static constexpr char kUser[] = "biluo";

  explicit PostgresCluster(PostgresOptions options = {});
  // A cluster that another process made and started in `folder`, which stays as it is when the object ends.
  static PostgresCluster Attach(const std::filesystem::path& folder);
  PostgresCluster(PostgresCluster&& other) noexcept;
  PostgresCluster& operator=(PostgresCluster&&) = delete;
  ~PostgresCluster();

  // False when no PostgreSQL server is installed.
  static bool Installed();

  // A URL for libpq over the private socket.
  std::string Url(std::string_view database = kDatabase) const;
  // Over TCP, for a cluster that listens there.
  std::string TcpUrl(std::string_view database = kDatabase) const;
  // A new empty database; returns its URL.
  std::string CreateDatabase(std::string_view name) const;
  void DropDatabase(std::string_view name) const;
  // The rows of a statement on that database, each row's values divided by tabs.
  std::vector<std::string> Query(const std::string& sql, std::string_view database = kDatabase) const;

  // kill -9 of the postmaster; its backends end as they notice.
  void Kill();
  // Stops it at once (as pg_ctl stop -m immediate does), or when `fast`, after a checkpoint.
  void Stop(bool fast = false);
  // Starts it again on the same folder, after Kill or Stop; it recovers from its log as after a crash.
  void Start();
  std::optional<pid_t> PostmasterPid() const;

  const std::filesystem::path& folder() const { return folder_; }
  int port() const { return port_; }
  // A program of the same installation as the server, such as "pgbench".
  std::filesystem::path Program(std::string_view name) const { return binaries_ / name; }

 private:
  struct Taken {};
  explicit PostgresCluster(Taken) {}
  std::filesystem::path DataFolder() const { return folder_ / "data"; }
  void WaitUntilGone(pid_t postmaster) const;

  std::filesystem::path folder_;
  std::filesystem::path binaries_;
  PostgresOptions options_;
  int port_ = 0;
  // Set while the postmaster is a child of this process.
  pid_t child_ = 0;
  bool owned_ = false;
};

// The environment variable by which a run of tests names the folder of the cluster that it started for them all.
inline constexpr char kTestPostgresVariable[] = "BILUO_TEST_POSTGRES";

// The cluster that this test process shares with the other tests of its run, or else one of its own.
PostgresCluster& TestPostgres();

// A database of its own for one test, dropped when the object ends.
class TestDatabase {
 public:
  TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;
  ~TestDatabase();

  const std::string& url() const { return url_; }
  // Every row of every table, as PostgreSQL writes a row as text.
  std::string AllText() const;

 private:
  std::string name_;
  std::string url_;
};

}  // namespace biluo
