// The real server as its systemd units confine it, where no service manager runs: the unit's system-call filter and
// the rules that systemd builds into filters of their own (address families, memory both writable and executable,
// the personality, namespaces, realtime, set-user-ID bits) are read from the unit, loaded into the server's process
// just before it starts, and /proc is shown to it as the unit shows it. A call that the unit leaves out then fails
// here, not on an operator's machine.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/personality.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/swap.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/files.h"
#include "engine/strings.h"
#include "support/cluster_players.h"
#include "support/postgres_cluster.h"
#include "support/server_command.h"
#include "support/server_process.h"

namespace biluo {
namespace {

// The [Service] settings of a unit file, each with its assignments in order.
std::map<std::string, std::vector<std::string>> ServiceSettings(const std::filesystem::path& unit) {
  std::map<std::string, std::vector<std::string>> settings;
  std::ifstream file(unit);
  bool inService = false;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      inService = line == "[Service]";
      continue;
    }
    const size_t equals = line.find('=');
    if (inService && equals != std::string::npos) settings[line.substr(0, equals)].push_back(line.substr(equals + 1));
  }
  return settings;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// systemd's groups of system calls, as `systemd-analyze syscall-filter` lists them: a group's members are calls and
// other groups. Empty when systemd-analyze is not installed.
std::map<std::string, std::vector<std::string>> SystemCallGroups() {
  std::map<std::string, std::vector<std::string>> groups;
  FILE* listing = popen("systemd-analyze syscall-filter 2>/dev/null", "r");
  if (!listing) return groups;
  std::string group;
  for (char line[512]; fgets(line, sizeof line, listing);) {
    std::string text = line;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (text.starts_with('@')) {
      group = text;
    } else if (!group.empty()) {
      const auto words = Words(text);
      if (!words.empty() && words[0][0] != '#') groups[group].push_back(words[0]);
    }
  }
  pclose(listing);
  return groups;
}

void AddExpanded(const std::map<std::string, std::vector<std::string>>& groups, const std::string& name,
                 std::set<std::string>& calls) {
  if (!name.starts_with('@')) {
    calls.insert(name);
    return;
  }
  const auto group = groups.find(name);
  if (group == groups.end()) throw std::runtime_error("systemd knows no group " + name);
  for (const std::string& member : group->second) AddExpanded(groups, member, calls);
}

// What systemd lets through whatever the filter says.
constexpr std::array kAlwaysAllowed = {"execve", "exit", "exit_group", "getrlimit", "rt_sigreturn", "sigreturn"};

// A filter built with libseccomp, kept as the program that the kernel runs, so that the child of a fork loads it with
// nothing but a system call.
std::vector<sock_filter> Program(scmp_filter_ctx context) {
  FILE* file = tmpfile();
  if (!file || seccomp_export_bpf(context, fileno(file)) != 0) throw std::runtime_error("cannot export a filter");
  seccomp_release(context);
  std::vector<sock_filter> program;
  rewind(file);
  for (sock_filter instruction; fread(&instruction, sizeof instruction, 1, file) == 1;) program.push_back(instruction);
  fclose(file);
  return program;
}

void Add(scmp_filter_ctx context, uint32_t action, const char* call, std::vector<scmp_arg_cmp> conditions = {}) {
  const int number = seccomp_syscall_resolve_name(call);
  if (number == __NR_SCMP_ERROR) return;  // not a call of this architecture
  seccomp_rule_add_array(context, action, number, static_cast<unsigned>(conditions.size()), conditions.data());
}

int ErrorNumber(const std::string& name) {
  static const std::map<std::string, int> known = {{"EPERM", EPERM}, {"EACCES", EACCES}, {"ENOSYS", ENOSYS}};
  const auto found = known.find(name);
  if (found == known.end()) throw std::runtime_error("an error number that this test does not know: " + name);
  return found->second;
}

// The unit's SystemCallFilter: the first assignment an allow-list, those after it adding to it or, after "~", taking
// from it. A call outside it fails with SystemCallErrorNumber, or kills the process where there is none.
std::vector<sock_filter> CallFilter(const std::map<std::string, std::vector<std::string>>& unit) {
  const auto groups = SystemCallGroups();
  std::set<std::string> allowed(kAlwaysAllowed.begin(), kAlwaysAllowed.end());
  const auto& assignments = unit.at("SystemCallFilter");
  if (assignments.empty() || assignments[0].starts_with('~'))
    throw std::runtime_error("the unit's filter is not an allow-list");
  for (const std::string& assignment : assignments) {
    const bool removes = assignment.starts_with('~');
    std::set<std::string> named;
    for (const std::string& word : Words(removes ? assignment.substr(1) : assignment)) AddExpanded(groups, word, named);
    for (const std::string& call : named) removes ? (void)allowed.erase(call) : (void)allowed.insert(call);
  }
  const auto error = unit.find("SystemCallErrorNumber");
  const uint32_t refusal =
      error == unit.end() ? SCMP_ACT_KILL_PROCESS : SCMP_ACT_ERRNO(ErrorNumber(error->second.back()));
  scmp_filter_ctx context = seccomp_init(refusal);
  for (const std::string& call : allowed) Add(context, SCMP_ACT_ALLOW, call.c_str());
  return Program(context);
}

bool Yes(const std::map<std::string, std::vector<std::string>>& unit, const std::string& name) {
  const auto found = unit.find(name);
  return found != unit.end() && found->second.back() == "yes";
}

// The settings that systemd makes into filters on a call's arguments, each as systemd builds it.
std::vector<sock_filter> ArgumentFilter(const std::map<std::string, std::vector<std::string>>& unit) {
  scmp_filter_ctx context = seccomp_init(SCMP_ACT_ALLOW);
  if (const auto families = unit.find("RestrictAddressFamilies"); families != unit.end()) {
    static const std::map<std::string, int> known = {
        {"AF_UNIX", AF_UNIX}, {"AF_INET", AF_INET}, {"AF_INET6", AF_INET6}, {"AF_NETLINK", AF_NETLINK}};
    std::set<int> allowed;
    for (const std::string& name : Words(families->second.back())) allowed.insert(known.at(name));
    for (scmp_datum_t family = 0; family < AF_MAX; ++family) {
      if (!allowed.contains(static_cast<int>(family)))
        Add(context, SCMP_ACT_ERRNO(EAFNOSUPPORT), "socket", {SCMP_A0(SCMP_CMP_EQ, family)});
    }
    Add(context, SCMP_ACT_ERRNO(EAFNOSUPPORT), "socket", {SCMP_A0(SCMP_CMP_GE, scmp_datum_t{AF_MAX})});
  }
  if (Yes(unit, "MemoryDenyWriteExecute")) {
    constexpr scmp_datum_t both = PROT_WRITE | PROT_EXEC, exec = PROT_EXEC, shmExec = SHM_EXEC;
    Add(context, SCMP_ACT_ERRNO(EPERM), "mmap", {SCMP_A2(SCMP_CMP_MASKED_EQ, both, both)});
    Add(context, SCMP_ACT_ERRNO(EPERM), "mprotect", {SCMP_A2(SCMP_CMP_MASKED_EQ, exec, exec)});
    Add(context, SCMP_ACT_ERRNO(EPERM), "pkey_mprotect", {SCMP_A2(SCMP_CMP_MASKED_EQ, exec, exec)});
    Add(context, SCMP_ACT_ERRNO(EPERM), "shmat", {SCMP_A2(SCMP_CMP_MASKED_EQ, shmExec, shmExec)});
  }
  if (Yes(unit, "LockPersonality"))
    Add(context, SCMP_ACT_ERRNO(EPERM), "personality",
        {SCMP_A0(SCMP_CMP_NE, static_cast<scmp_datum_t>(personality(0xffffffff)))});
  if (Yes(unit, "RestrictNamespaces")) {
    for (const scmp_datum_t kind :
         {CLONE_NEWNS, CLONE_NEWUTS, CLONE_NEWIPC, CLONE_NEWUSER, CLONE_NEWPID, CLONE_NEWNET, CLONE_NEWCGROUP}) {
      Add(context, SCMP_ACT_ERRNO(EPERM), "unshare", {SCMP_A0(SCMP_CMP_MASKED_EQ, kind, kind)});
      Add(context, SCMP_ACT_ERRNO(EPERM), "clone", {SCMP_A0(SCMP_CMP_MASKED_EQ, kind, kind)});
    }
    Add(context, SCMP_ACT_ERRNO(EPERM), "setns");
    // Its flags lie in memory that a filter cannot read: systemd answers that it is missing, and glibc uses clone.
    Add(context, SCMP_ACT_ERRNO(ENOSYS), "clone3");
  }
  if (Yes(unit, "RestrictRealtime")) {
    for (const scmp_datum_t policy : {SCHED_FIFO, SCHED_RR, SCHED_DEADLINE})
      Add(context, SCMP_ACT_ERRNO(EPERM), "sched_setscheduler", {SCMP_A1(SCMP_CMP_EQ, policy)});
  }
  if (Yes(unit, "RestrictSUIDSGID")) {
    for (const scmp_datum_t bit : {S_ISUID, S_ISGID}) {
      Add(context, SCMP_ACT_ERRNO(EPERM), "chmod", {SCMP_A1(SCMP_CMP_MASKED_EQ, bit, bit)});
      Add(context, SCMP_ACT_ERRNO(EPERM), "fchmod", {SCMP_A1(SCMP_CMP_MASKED_EQ, bit, bit)});
      Add(context, SCMP_ACT_ERRNO(EPERM), "fchmodat", {SCMP_A2(SCMP_CMP_MASKED_EQ, bit, bit)});
    }
  }
  return Program(context);
}

// A unit's confinement, ready to be loaded into the child of a fork with system calls alone.
class Confinement {
 public:
  explicit Confinement(const std::string& unitName) {
    const auto unit = ServiceSettings(std::filesystem::path(BILUO_UNIT_FOLDER) / unitName);
    filters_ = {ArgumentFilter(unit), CallFilter(unit)};
    const auto subset = unit.find("ProcSubset");
    const auto visible = unit.find("ProtectProc");
    if (subset != unit.end() || visible != unit.end()) {
      procOptions_ = Cat("hidepid=", visible != unit.end() ? visible->second.back() : "default");
      if (subset != unit.end()) procOptions_ += Cat(",subset=", subset->second.back());
    }
  }

  // In the child: /proc as the unit shows it, in a mount namespace of its own (which needs root), then the filters,
  // the last loaded being the allow-list. Exits 126 where any of it fails.
  void Apply() const {
    if (!procOptions_.empty() && geteuid() == 0) {
      if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, procOptions_.c_str()) != 0)
        _exit(126);
    }
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) _exit(126);
    for (const auto& filter : filters_) {
      sock_fprog program{static_cast<unsigned short>(filter.size()), const_cast<sock_filter*>(filter.data())};
      if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) _exit(126);
    }
  }

  std::function<void()> Hook() const {
    return [this] { Apply(); };
  }

 private:
  std::vector<std::vector<sock_filter>> filters_;
  std::string procOptions_;
};

bool CanConfine() { return !SystemCallGroups().empty(); }

// How a child ended, as a test names it.
std::string Ending(int status) {
  if (WIFEXITED(status)) return Cat("exit ", WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return Cat("signal ", WTERMSIG(status));
  return "?";
}

class ConfinedServer : public testing::Test {
 protected:
  void SetUp() override {
#ifdef BILUO_SANITIZED
    GTEST_SKIP() << "the sanitizers' runtime makes calls that the units leave out";
#endif
    if (!CanConfine()) GTEST_SKIP() << "systemd-analyze is not installed: scripts/package installs it";
  }

  // A player registers, logs in and saves three times on the server at `url`, as a game does.
  static void Play(const std::string& url) {
    ClusterPlayer player(1, {url});
    const ClusterReply registered = player.Register();
    ASSERT_EQ(registered.outcome, Outcome::Acknowledged) << registered.code << ' ' << registered.message;
    ASSERT_TRUE(player.LogIn()) << player.lastReply().message;
    for (int save = 0; save < 3; ++save) ASSERT_EQ(player.Save(), Outcome::Acknowledged) << player.lastReply().message;
    ClusterPlayer again(1, {url});
    ASSERT_TRUE(again.LogIn());
  }

  const TemporaryFolder folder_;
  const std::filesystem::path journal_ = folder_.path() / "journal";
};

// The test's own filter refuses what the unit leaves out, so that the tests below do not pass for want of one.
TEST_F(ConfinedServer, TheUnitsFiltersRefuseWhatTheyLeaveOut) {
  const Confinement server("biluo-server.service");
  struct Case {
    const char* what;
    std::function<bool()> refused;
  };
  const std::vector<Case> cases = {
      // Each is harmless where it is let through, so that a filter that fails changes nothing on this machine.
      {"a privileged call", [] { return swapoff("/nonexistent") != 0 && errno == EPERM; }},
      {"a change of its priority", [] { return setpriority(PRIO_PROCESS, 0, 19) != 0 && errno == EPERM; }},
      {"a socket of another family", [] { return socket(AF_NETLINK, SOCK_RAW, 0) < 0 && errno == EAFNOSUPPORT; }},
      {"memory both writable and executable",
       [] {
         return mmap(nullptr, 4096, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) ==
                MAP_FAILED;
       }},
      {"a namespace", [] { return unshare(CLONE_NEWUTS) != 0 && errno == EPERM; }},
      {"another personality", [] { return personality(PER_LINUX32) == -1 && errno == EPERM; }},
      {"/proc beyond its own processes", [] { return !std::filesystem::exists("/proc/meminfo") || geteuid() != 0; }},
      {"a TCP socket, which it keeps", [] { return socket(AF_INET, SOCK_STREAM, 0) < 0; }},
  };
  for (size_t index = 0; index < cases.size(); ++index) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      server.Apply();
      _exit(cases[index].refused() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const bool keeps = index + 1 == cases.size();
    EXPECT_EQ(Ending(status), keeps ? "exit 1" : "exit 0") << cases[index].what;
  }
}

TEST_F(ConfinedServer, ServesSavesAndStopsOnSqlite) {
  const Confinement unit("biluo-server.service");
  ServerProcess server(folder_.path() / "world", ServerOptions{.journal = journal_, .beforeStart = unit.Hook()});
  Play(server.url());
  EXPECT_EQ(Ending(server.Stop()), "exit 0") << ReadFile(journal_).value_or("");
}

// A PostgreSQL on another machine is reached over TCP, after its name is looked up.
TEST_F(ConfinedServer, ServesAndSavesOnPostgresOverTcp) {
  if (!PostgresCluster::Installed()) GTEST_SKIP() << "no PostgreSQL server is installed";
  const PostgresCluster database({.tcpAddress = "127.0.0.1"});
  std::string url = database.TcpUrl();
  ASSERT_THAT(url, testing::HasSubstr("127.0.0.1"));
  url.replace(url.find("127.0.0.1"), 9, "localhost");
  const Confinement unit("biluo-server.service");
  ServerProcess server(folder_.path() / "world",
                       ServerOptions{.database = url, .journal = journal_, .beforeStart = unit.Hook()});
  Play(server.url());
  EXPECT_EQ(Ending(server.Stop()), "exit 0") << ReadFile(journal_).value_or("");
}

// The daily copy, under its own unit's filters, while the confined server serves.
TEST_F(ConfinedServer, TheDailyCopyRunsUnderItsUnit) {
  const Confinement serverUnit("biluo-server.service");
  const Confinement backupUnit("biluo-backup.service");
  const std::filesystem::path world = folder_.path() / "world";
  ServerProcess server(world, ServerOptions{.journal = journal_, .beforeStart = serverUnit.Hook()});
  Play(server.url());
  const std::filesystem::path copy = folder_.path() / "copy.sqlite";
  const CommandRun backup = RunServerCommand(world, "", {"backup", copy.string()}, "", backupUnit.Hook());
  EXPECT_EQ(backup.status, 0) << backup.printed;
  EXPECT_GT(std::filesystem::file_size(copy), 0u);
  EXPECT_EQ(Ending(server.Stop()), "exit 0") << ReadFile(journal_).value_or("");
}

}  // namespace
}  // namespace biluo
