#include "support/postgres_cluster.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/files.h"
#include "engine/strings.h"

namespace biluo {
namespace fs = std::filesystem;
namespace {

// The port that names the socket file when the cluster listens on no TCP port of its own.
constexpr int kSocketPort = 5432;
constexpr auto kStartLimit = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(20);
// The system user that Debian's package runs PostgreSQL as.
constexpr char kServerUser[] = "postgres";

// The newest of Debian's versions, then whatever is on the PATH.
fs::path Binaries() {
  std::vector<fs::path> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
    if (fs::exists(entry.path() / "bin" / "postgres")) found.push_back(entry.path() / "bin");
  }
  std::ranges::sort(found, [](const fs::path& left, const fs::path& right) {
    return ParseInt(left.parent_path().filename().string()).value_or(0) <
           ParseInt(right.parent_path().filename().string()).value_or(0);
  });
  if (!found.empty()) return found.back();
  if (const char* path = std::getenv("PATH")) {
    for (const std::string& folder : Split(path, ":")) {
      if (fs::exists(fs::path(folder) / "postgres") && fs::exists(fs::path(folder) / "initdb")) return folder;
    }
  }
  return {};
}

// Who runs the server's programs: this process's own user, or "postgres" for root.
struct ServerUser {
  bool change = false;
  uid_t uid = 0;
  gid_t gid = 0;
};

ServerUser UserToRunAs() {
  if (geteuid() != 0) return {};
  const passwd* user = getpwnam(kServerUser);
  if (!user) throw std::runtime_error("PostgreSQL does not run as root, and there is no user \"postgres\"");
  return {.change = true, .uid = user->pw_uid, .gid = user->pw_gid};
}

// Starts `command`, a program's whole path and its arguments, with its output going to `log`; as the server's user.
// The child only makes calls that are safe between fork and exec while other threads of this process run.
pid_t Spawn(const std::vector<std::string>& command, const fs::path& log, bool detached,
            const std::string& networkNamespace = {}) {
  const ServerUser user = UserToRunAs();
  std::vector<char*> words;
  for (const std::string& word : command) words.push_back(const_cast<char*>(word.c_str()));
  words.push_back(nullptr);
  std::vector<std::string> variables = {"LC_ALL=C"};
  for (char** variable = environ; *variable; ++variable) {
    if (!std::string_view(*variable).starts_with("LC_ALL=")) variables.emplace_back(*variable);
  }
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  const std::string space = networkNamespace.empty() ? "" : Cat("/var/run/netns/", networkNamespace);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot start a process");
  if (child > 0) return child;
  if (detached) setsid();
  const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (output < 0 || nothing < 0) _exit(127);
  dup2(nothing, STDIN_FILENO);
  dup2(output, STDOUT_FILENO);
  dup2(output, STDERR_FILENO);
  // Entered while this process is still root, as it must be to enter one.
  if (!space.empty()) {
    const int entered = open(space.c_str(), O_RDONLY | O_CLOEXEC);
    if (entered < 0 || setns(entered, CLONE_NEWNET) != 0) _exit(126);
  }
  if (user.change) {
    if (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0) _exit(127);
  }
  // A test that dies leaves no server behind. Asked for after the change of user, which clears it.
  if (!detached) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
  }
  execve(words[0], words.data(), environment.data());
  _exit(127);
}

std::string LogTail(const fs::path& log) {
  const std::string text = ReadFile(log).value_or("");
  constexpr size_t kShown = 2000;
  return text.size() > kShown ? text.substr(text.size() - kShown) : text;
}

// Runs a program of the server to its end.
void RunToEnd(const std::vector<std::string>& command, const fs::path& log) {
  const pid_t child = Spawn(command, log, false);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(Cat(command.front(), " failed: ", LogTail(log)));
  }
}

void GiveToServerUser(const fs::path& path) {
  const ServerUser user = UserToRunAs();
  if (user.change && chown(path.c_str(), user.uid, user.gid) != 0) {
    throw std::runtime_error(Cat("cannot give ", path.string(), " to the user \"postgres\""));
  }
}

int FreePort(const std::string& address) {
  const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in where{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}, .sin_zero = {}};
  if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1) where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof where;
  int port = 0;
  if (probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 &&
      getsockname(probe, reinterpret_cast<sockaddr*>(&where), &size) == 0) {
    port = ntohs(where.sin_port);
  }
  if (probe >= 0) close(probe);
  // An address of another network namespace cannot be tried from here: any port of the upper range will do.
  return port != 0 ? port : 20000 + getpid() % 20000;
}

// For database names, which the tests make of letters, digits and underscores.
std::string Identifier(std::string_view name) { return Cat("\"", name, "\""); }

// The rows of each statement, each row's values joined by tabs.
std::vector<std::string> Execute(const std::string& url, const std::string& sql) {
  const std::unique_ptr<PGconn, void (*)(PGconn*)> connection(PQconnectdb(url.c_str()), PQfinish);
  if (PQstatus(connection.get()) != CONNECTION_OK) {
    throw std::runtime_error(Cat("cannot reach PostgreSQL: ", PQerrorMessage(connection.get())));
  }
  const std::unique_ptr<PGresult, void (*)(PGresult*)> result(PQexec(connection.get(), sql.c_str()), PQclear);
  const ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    throw std::runtime_error(Cat(sql, ": ", PQerrorMessage(connection.get())));
  }
  std::vector<std::string> rows;
  for (int row = 0; row < PQntuples(result.get()); ++row) {
    std::string line;
    for (int column = 0; column < PQnfields(result.get()); ++column) {
      line += Cat(column == 0 ? "" : "\t", PQgetvalue(result.get(), row, column));
    }
    rows.push_back(std::move(line));
  }
  return rows;
}

bool Alive(pid_t process) {
  if (kill(process, 0) != 0) return false;
  // A process that has ended but that nobody has waited for yet is gone all the same.
  const std::string stat = ReadFile(Cat("/proc/", process, "/stat")).value_or("");
  const size_t state = stat.rfind(')');
  return state == std::string::npos || state + 2 >= stat.size() || stat[state + 2] != 'Z';
}

}  // namespace

bool PostgresCluster::Installed() { return !Binaries().empty(); }

PostgresCluster::PostgresCluster(PostgresOptions options) : binaries_(Binaries()), options_(std::move(options)) {
  if (binaries_.empty()) throw std::runtime_error("PostgreSQL's server is not installed (Debian's postgresql)");
  if (options_.folder.empty()) {
    const fs::path parent = options_.parent.empty() ? fs::temp_directory_path() : options_.parent;
    fs::create_directories(parent);
    std::string pattern = parent / "biluo-postgres-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error(Cat("cannot make a folder in ", parent.string()));
    folder_ = pattern;
  } else {
    folder_ = options_.folder;
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::permissions(folder_, fs::perms::owner_all);
  }
  owned_ = true;
  try {
    GiveToServerUser(folder_);
    port_ = options_.tcpAddress.empty() ? (options_.port != 0 ? options_.port : kSocketPort)
                                        : (options_.port != 0 ? options_.port : FreePort(options_.tcpAddress));
    RunToEnd({(binaries_ / "initdb").string(), "--pgdata", DataFolder().string(), "--username", kUser, "--auth=trust",
              "--encoding=UTF8", "--locale=C", "--no-sync"},
             folder_ / "initdb.log");
    // What Start reads, so that a cluster taken over by another process starts as it was made.
    std::ofstream(DataFolder() / "biluo-start.conf") << (options_.tcpAddress.empty() ? "" : options_.tcpAddress) << '\n'
                                                     << port_ << '\n';
    Start();
    Execute(Url("postgres"), Cat("CREATE DATABASE ", Identifier(kDatabase)));
  } catch (...) {
    if (child_ != 0) Kill();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    throw;
  }
}

PostgresCluster PostgresCluster::Attach(const fs::path& folder) {
  PostgresCluster cluster(Taken{});
  cluster.folder_ = folder;
  cluster.binaries_ = Binaries();
  std::ifstream start(cluster.DataFolder() / "biluo-start.conf");
  std::getline(start, cluster.options_.tcpAddress);
  start >> cluster.port_;
  if (!start) throw std::runtime_error(Cat("no PostgreSQL cluster was made in ", folder.string()));
  cluster.options_.detached = true;
  return cluster;
}

PostgresCluster::PostgresCluster(PostgresCluster&& other) noexcept
    : folder_(std::move(other.folder_)),
      binaries_(std::move(other.binaries_)),
      options_(std::move(other.options_)),
      port_(other.port_),
      child_(std::exchange(other.child_, 0)),
      owned_(std::exchange(other.owned_, false)) {}

PostgresCluster::~PostgresCluster() {
  if (!owned_ || options_.detached) return;
  try {
    Stop();
  } catch (...) {
    // The folder goes all the same.
  }
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::string PostgresCluster::Url(std::string_view database) const {
  return Cat("postgresql:///", database, "?host=", folder_.string(), "&port=", port_, "&user=", kUser);
}

std::string PostgresCluster::TcpUrl(std::string_view database) const {
  if (options_.tcpAddress.empty()) throw std::logic_error("the cluster listens on no TCP port");
  return Cat("postgresql://", kUser, "@", options_.tcpAddress, ":", port_, "/", database);
}

std::vector<std::string> PostgresCluster::Query(const std::string& sql, std::string_view database) const {
  return Execute(Url(database), sql);
}

std::string PostgresCluster::CreateDatabase(std::string_view name) const {
  Execute(Url("postgres"), Cat("CREATE DATABASE ", Identifier(name)));
  return Url(name);
}

void PostgresCluster::DropDatabase(std::string_view name) const {
  Execute(Url("postgres"), Cat("DROP DATABASE IF EXISTS ", Identifier(name), " WITH (FORCE)"));
}

std::optional<pid_t> PostgresCluster::PostmasterPid() const {
  std::ifstream pidFile(DataFolder() / "postmaster.pid");
  pid_t pid = 0;
  if (!(pidFile >> pid) || pid <= 0 || !Alive(pid)) return std::nullopt;
  // A postmaster killed outright leaves its file, and its number may since have gone to another process, such as a
  // server of another cluster: only one that runs on this folder is it.
  std::string command = ReadFile(Cat("/proc/", pid, "/cmdline")).value_or("");
  std::ranges::replace(command, '\0', ' ');
  if (command.find(Cat(" ", DataFolder().string(), " ")) == std::string::npos) return std::nullopt;
  return pid;
}

void PostgresCluster::WaitUntilGone(pid_t postmaster) const {
  if (postmaster == child_) {
    waitpid(child_, nullptr, 0);
    return;
  }
  while (Alive(postmaster)) std::this_thread::sleep_for(kPoll);
}

void PostgresCluster::Kill() {
  const auto postmaster = child_ != 0 ? std::optional<pid_t>(child_) : PostmasterPid();
  if (!postmaster) return;
  kill(*postmaster, SIGKILL);
  WaitUntilGone(*postmaster);
  child_ = 0;
}

void PostgresCluster::Stop(bool fast) {
  const auto postmaster = child_ != 0 ? std::optional<pid_t>(child_) : PostmasterPid();
  if (!postmaster) return;
  // SIGQUIT is the immediate shutdown, SIGINT the fast one.
  kill(*postmaster, fast ? SIGINT : SIGQUIT);
  WaitUntilGone(*postmaster);
  child_ = 0;
}

void PostgresCluster::Start() {
  std::vector<std::string> command;
  for (const std::string& word : {(binaries_ / "postgres").string(), std::string("-D"), DataFolder().string(),
                                  std::string("-k"), folder_.string(), std::string("-p"), Cat(port_), std::string("-c"),
                                  Cat("listen_addresses=", options_.tcpAddress), std::string("-c"),
                                  Cat("max_connections=", options_.maxConnections), std::string("-c"),
                                  std::string("fsync=on"), std::string("-c"), std::string("synchronous_commit=on")}) {
    command.push_back(word);
  }
  for (const std::string& setting : options_.settings) {
    command.push_back("-c");
    command.push_back(setting);
  }
  const fs::path log = folder_ / "server.log";
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  const std::string ready = Url("postgres");
  for (;;) {
    const pid_t postmaster = Spawn(command, log, options_.detached, options_.networkNamespace);
    child_ = options_.detached ? 0 : postmaster;
    for (;;) {
      if (PQping(ready.c_str()) == PQPING_OK) return;
      int status = 0;
      if (waitpid(postmaster, &status, WNOHANG) == postmaster) break;
      if (std::chrono::steady_clock::now() > deadline) {
        kill(postmaster, SIGKILL);
        waitpid(postmaster, nullptr, 0);
        child_ = 0;
        throw std::runtime_error(Cat("PostgreSQL did not start: ", LogTail(log)));
      }
      std::this_thread::sleep_for(kPoll);
    }
    child_ = 0;
    // The backends of a killed postmaster hold its shared memory until they notice and end; it refuses to start
    // before.
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error(Cat("PostgreSQL did not start: ", LogTail(log)));
    }
    std::this_thread::sleep_for(kPoll * 5);
  }
}

PostgresCluster& TestPostgres() {
  static PostgresCluster cluster = [] {
    if (const char* folder = std::getenv(kTestPostgresVariable); folder && *folder) {
      return PostgresCluster::Attach(folder);
    }
    return PostgresCluster(PostgresOptions{});
  }();
  return cluster;
}

TestDatabase::TestDatabase() {
  static std::atomic<int> made = 0;
  name_ = Cat("test_", getpid(), "_", made++);
  url_ = TestPostgres().CreateDatabase(name_);
}

std::string TestDatabase::AllText() const {
  std::string text;
  for (const std::string& table :
       Execute(url_, "SELECT table_name FROM information_schema.tables WHERE table_schema = 'public'")) {
    for (const std::string& row : Execute(url_, Cat("SELECT t::text FROM \"", table, "\" t"))) {
      text += row + "\n";
    }
  }
  return text;
}

TestDatabase::~TestDatabase() {
  try {
    TestPostgres().DropDatabase(name_);
  } catch (...) {
    // The cluster goes at the end of the run, and its databases with it.
  }
}

}  // namespace biluo
