// biluo-server: the backend alone, and its operator's commands.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <ctime>
#include <iostream>
#include <iterator>
#include <memory>
#include <mutex>

#include "backend/backend.h"
#include "backend/operator.h"
#include "backend/postgres_store.h"
#include "backend/seeds.h"
#include "backend/sqlite_store.h"
#include "backend/store_copy.h"
#include "engine/date_time.h"
#include "engine/errors.h"
#include "engine/files.h"
#include "engine/strings.h"
#include "protocol/version.h"

namespace biluo {
namespace {

// On PostgreSQL, the connections that commit a server's writes at once: a batch is written on one while the batches
// on the others wait for the disk.
constexpr int kWriteConnections = 8;

// One record that the parser fills and that Serve and the command callbacks read. Several commands
// share a member, which works because one run takes at most one command: `file` is a JSON file for
// publish-notice, the JSON itself for edit-document, a path for backup and a PostgreSQL URL for
// copy-to.
struct Arguments {
  std::string dataFolder;
  std::string address = "127.0.0.1:8470";
  std::string account;
  std::string file;
  int area = 0;
  int roleId = 0;
  int restores = 1;
  int version = 0;
  std::string testClockFile;
  std::string database;
  int writeConnections = kWriteConnections;
};

// The SQLite file in the data folder, unless --database names a PostgreSQL database.
BackendOptions OptionsOf(const Arguments& arguments) {
  BackendOptions options;
  // Without --database the store options keep their defaults, and --write-connections is not
  // passed on.
  if (!arguments.database.empty()) {
    if (!IsPostgresUrl(arguments.database)) throw std::invalid_argument("--database takes a postgresql:// URL");
    options.openStore = PostgresStore::Opener(arguments.database, Durability::PowerLoss);
    options.writeConnections = arguments.writeConnections;
  }
  return options;
}

std::string ReadInput(const std::string& file) {
  // Reads to the end of the input. Empty input gives an empty text, whereas a missing file throws.
  if (file == "-") return {std::istreambuf_iterator<char>(std::cin), {}};
  if (auto text = ReadFile(file)) return *text;
  throw std::invalid_argument(Cat("there is no file ", file));
}

// A mistyped folder must not become a new, empty world.
Operator Operate(const Arguments& arguments) {
  // The test is for the SQLite file only; with --database the data folder may lack one.
  if (arguments.database.empty() && !std::filesystem::exists(Backend::DatabaseFile(arguments.dataFolder))) {
    throw std::invalid_argument(Cat("there is no database in ", arguments.dataFolder));
  }
  return Backend(arguments.dataFolder, OptionsOf(arguments)).Operate();
}

// For tests only: the server's time is the China time that a file on this machine holds, such as "2026/3/4 10:00:00",
// read afresh at each look. Nothing on the network can move it; a file that is briefly unreadable keeps the last time.
class FileClock {
 public:
  // An existing file is left as it is, and one that holds no time stops the start. A missing one
  // gets the present China time: at 02:00 UTC it is written as 10:00.
  explicit FileClock(std::filesystem::path file) : file_(std::move(file)) {
    if (!std::filesystem::exists(file_))
      WriteFile(file_, (DateTime::FromEpoch(std::time(nullptr)) + kChinaOffset).ToString());
    if (!Read()) throw std::invalid_argument(Cat("--test-clock: ", file_.string(), " holds no time"));
  }

  // Unix seconds.
  int64_t operator()() {
    // Guards the last time, since requests on different threads may ask at once.
    const std::lock_guard lock(mutex_);
    // Taking off eight hours turns China time into UTC: "2026/3/4 10:00:00" gives the Unix seconds
    // of 02:00:00 on that day.
    if (const auto time = Read()) lastSeconds_ = (*time - kChinaOffset).EpochSeconds();
    return lastSeconds_;
  }

 private:
  // A constant is enough, because China has one offset all year round.
  static constexpr TimeSpan kChinaOffset = TimeSpan::Hours(8);

  // Trim takes off the line break that an editor leaves at the end. A file that cannot be read
  // yields no time instead of an exception, and the caller decides what that means.
  std::optional<DateTime> Read() const { return DateTime::Parse(Trim(ReadFile(file_).value_or(""))); }

  std::filesystem::path file_;
  std::mutex mutex_;
  int64_t lastSeconds_ = 0;
};

// Checks the address, starts the backend and then does nothing but wait. On SIGINT or SIGTERM it
// returns, which destroys the backend in the ordinary way and lets Run end with status 0.
void Serve(const Arguments& arguments) {
  // The last colon is the one before the port, so an IPv6 address in brackets stays whole:
  // "[::1]:8470" gives "[::1]" and 8470. With no colon at all, npos + 1 wraps to 0 and the whole
  // text is read as the port; the npos test below refuses that even for a plain number.
  const size_t colon = arguments.address.rfind(':');
  const std::string host = arguments.address.substr(0, colon);
  const auto port = ParseInt(arguments.address.substr(colon + 1));
  if (colon == std::string::npos || host.empty() || !port || *port < 0 || *port > 65535) {
    throw std::invalid_argument("--listen takes HOST:PORT");
  }

  // Blocked before any thread starts, so that only the wait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // A new thread inherits this mask, so the call has to stay ahead of the Backend. In a thread
  // with the signals open, the default action would end the process before sigwait saw anything.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  // On the standard error stream, which a service's journal keeps.
  BackendOptions options = OptionsOf(arguments);
  options.firstRoleLeads = true;
  options.journal = Log;
  if (!arguments.testClockFile.empty()) {
    // A FileClock holds a mutex and cannot be copied. The shared pointer lets the function object
    // be copied, with all copies reading one clock and one last time.
    options.clock = [clock = std::make_shared<FileClock>(arguments.testClockFile)] { return (*clock)(); };
  }
  Backend backend(arguments.dataFolder, std::move(options));
  // The brackets belong to the written address alone: "[::1]" is bound as "::1" and printed with
  // its brackets. The port returned is the one to print, as it differs from the one asked for when
  // that is 0.
  const int boundPort = backend.Listen(Replace(Replace(host, "[", ""), "]", ""), *port);
  fmt::print("listening on http://{}:{}/\n", host, boundPort);
  // Standard output is buffered when it goes to a pipe. Without the flush, a program that started
  // the server with port 0 could wait for this line in vain.
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
}

// The callbacks run at the end of the parse in Run, when the options are filled in, and long after
// this function has returned. They may refer to `arguments` because the object itself lives in
// Run.
void AddNoticeCommands(CLI::App& app, Arguments& arguments) {
  CLI::App* show = app.add_subcommand("show-notice", "Print an area's notice as JSON");
  show->add_option("area", arguments.area)->required();
  show->callback([&] { fmt::print("{}\n", Operate(arguments).ShowNotice(arguments.area)); });

  CLI::App* publish = app.add_subcommand("publish-notice", "Change the members of an area's notice that a file holds");
  publish->add_option("area", arguments.area)->required();
  publish->add_option("file", arguments.file, "JSON; - for standard input")->required();
  // Operate is evaluated before the argument list, so a wrong data folder is reported before any
  // input is read.
  publish->callback([&] { Operate(arguments).PublishNotice(arguments.area, ReadInput(arguments.file)); });

  app.add_subcommand("open-area", "Open the next area")->callback([&] {
    fmt::print("area {} is open\n", Operate(arguments).OpenArea());
  });
}

void AddDocumentCommands(CLI::App& app, Arguments& arguments) {
  CLI::App* show = app.add_subcommand("show-document", "Print a shared document as JSON");
  CLI::App* replace = app.add_subcommand("replace-document", "Replace or create a shared document");
  CLI::App* edit = app.add_subcommand("edit-document", "Set members of a shared document, such as a switch");
  // Positional arguments are filled in the order in which they are added: account and area come
  // first for all three commands, and the file or the members follow.
  for (CLI::App* command : {show, replace, edit}) {
    command->add_option("account", arguments.account)->required();
    command->add_option("area", arguments.area)->required();
  }
  replace->add_option("file", arguments.file, "JSON; - for standard input")->required();
  // The JSON stands on the command line itself, so the callback passes it on without ReadInput.
  edit->add_option("members", arguments.file, "a JSON object such as {\"error\":true}")->required();
  show->callback([&] { fmt::print("{}\n", Operate(arguments).ShowDocument(arguments.account, arguments.area)); });
  replace->callback(
      [&] { Operate(arguments).ReplaceDocument(arguments.account, arguments.area, ReadInput(arguments.file)); });
  edit->callback(
      [&] { fmt::print("{}\n", Operate(arguments).EditDocument(arguments.account, arguments.area, arguments.file)); });

  CLI::App* history = app.add_subcommand("document-history", "List the kept versions of a shared document");
  CLI::App* restore = app.add_subcommand("restore-document", "Make a kept version of a shared document the newest");
  for (CLI::App* command : {history, restore}) {
    command->add_option("account", arguments.account)->required();
    command->add_option("area", arguments.area)->required();
  }
  restore->add_option("version", arguments.version, "as document-history lists it")->required();
  history->callback([&] {
    fmt::print("version\tauthor\twritten (UTC)\n");
    for (const DocumentVersionEntry& entry : Operate(arguments).DocumentHistory(arguments.account, arguments.area)) {
      // Other authors are role ids, printed as "role 12" for 12.
      const std::string author = entry.author == kOperatorAuthor ? "operator" : fmt::format("role {}", entry.author);
      fmt::print("{}\t{}\t{}\n", entry.version, author,
                 DateTime::FromEpoch(entry.written).Format("yyyy-MM-dd HH:mm:ss"));
    }
  });
  restore->callback([&] {
    Operate(arguments).RestoreDocument(arguments.account, arguments.area, arguments.version);
    fmt::print("version {} of {} in area {} is the newest again\n", arguments.version, arguments.account,
               arguments.area);
  });

  app.add_subcommand("change-shared-passwords",
                     "Draw new passwords for the shared accounts and write them to the settings files")
      ->callback([&] {
        // The game takes these passwords from its own settings (SharedPassword), so players need
        // the new client file before they can log in to the shared accounts again.
        Operate(arguments).ChangeSharedPasswords(arguments.dataFolder);
        fmt::print("new passwords are in {}; give players the new {}\n", kOperatorSettingsFile, kClientSettingsFile);
      });
}

void AddRoleCommands(CLI::App& app, Arguments& arguments) {
  CLI::App* raise = app.add_subcommand("raise-quota", "Let a role restore its cloud save");
  raise->add_option("role", arguments.roleId, "The role's id")->required();
  // Left out, it stays at the 1 that Arguments starts with.
  raise->add_option("restores", arguments.restores, "How many more times")->capture_default_str();
  raise->callback([&] {
    const Notice quota = Operate(arguments).RaiseRestoreQuota(arguments.roleId, arguments.restores);
    fmt::print("role {} has used {} of {}\n", arguments.roleId, quota.currentDownLoad, quota.maxDownLoad);
  });

  CLI::App* backup = app.add_subcommand("backup", "Copy the database, as it stands at one moment, while it serves");
  backup->add_option("destination", arguments.file, "A file that does not exist yet")->required();
  backup->callback([&] {
    Operate(arguments).BackUp(arguments.file);
    fmt::print("the database is copied to {}\n", arguments.file);
  });
  CLI::App* restore = app.add_subcommand("restore", "Put a copy that backup made in place of the database");
  restore->add_option("source", arguments.file, "A file that backup wrote")->required();
  restore->callback([&] {
    Operate(arguments).Restore(arguments.file);
    fmt::print("the database now holds what {} holds\n", arguments.file);
  });

  app.add_subcommand("set-admin-secret", "Read the secret of \"adminLogin\" from standard input; none switches it off")
      ->callback([&] {
        // Trim takes off the line break that a terminal or echo adds, so a bare line break also
        // counts as no secret. Coming through standard input, the secret stays out of the process
        // list and the shell's history.
        const std::string secret = Trim(ReadInput("-"));
        Operate(arguments).SetAdminSecret(secret);
        fmt::print("admin login is {}\n", secret.empty() ? "off" : "on");
      });
}

// The world that the data folder or --database names, as it is: nothing is seeded or changed.
std::unique_ptr<Store> OpenWorld(const Arguments& arguments) {
  // openStore is set at this point, because OptionsOf either sets it for a named database or
  // throws over the URL.
  if (!arguments.database.empty()) return OptionsOf(arguments).openStore();
  if (!std::filesystem::exists(Backend::DatabaseFile(arguments.dataFolder))) {
    throw std::invalid_argument(Cat("there is no database in ", arguments.dataFolder));
  }
  return std::make_unique<SqliteStore>(Backend::DatabaseFile(arguments.dataFolder), Durability::PowerLoss);
}

// The target's URL travels in `file`, since `database` belongs to --database and may name the
// world to copy from.
void AddMovingCommands(CLI::App& app, Arguments& arguments) {
  CLI::App* copy = app.add_subcommand("copy-to", "Copy the whole world into an empty PostgreSQL database");
  copy->add_option("database", arguments.file, "postgresql://...")->required();
  copy->callback([&] {
    if (!IsPostgresUrl(arguments.file)) throw std::invalid_argument("copy-to takes a postgresql:// URL");
    // The source opens first, so a wrong data folder ends the command before the target database
    // is touched.
    const std::unique_ptr<Store> from = OpenWorld(arguments);
    PostgresStore to(arguments.file, Durability::PowerLoss);
    fmt::print("{}\n", CopyWorld(*from, to).Summary());
    // CopyWorld is given the two stores and no folder, so the operator has to carry the settings
    // files over by hand.
    fmt::print("start the servers with --database and a data folder holding {} and {} from {}\n", kClientSettingsFile,
               kOperatorSettingsFile, arguments.dataFolder);
  });
}

// Declares the whole command line, parses it and returns the exit status: 0 after a command or a
// clean stop, CLI11's own code for a bad command line, and 1 for any other exception.
int Run(int count, char** words) {
  Arguments arguments;
  CLI::App app("The backend of 碧落星澜. Without a command it serves.", "biluo-server");
  app.set_version_flag("--version", kAppVersion);
  // What the command line sets, as the service reads it: lines such as listen = "127.0.0.1:8470".
  app.set_config("--config", "", "Read the options from this file, one name = \"value\" a line");
  app.add_option("--data-dir", arguments.dataFolder, "The folder of the database and of the settings files")
      ->required();
  app.add_option("--database", arguments.database,
                 "A PostgreSQL database, postgresql://..., that several servers may share, in place of the SQLite "
                 "file in the data folder");
  app.add_option("--write-connections", arguments.writeConnections,
                 "With --database: the connections that commit this server's writes at once")
      ->check(CLI::Range(1, 64))
      ->capture_default_str();
  app.add_option("--listen", arguments.address, "HOST:PORT; port 0 takes any")->capture_default_str();
  app.add_option("--test-clock", arguments.testClockFile,
                 "For tests: take the time from this file, China time such as \"2026/3/4 10:00:00\", read at each "
                 "request; made with the current time when missing");
  // At most one command keeps the shared members of Arguments unambiguous. Falling through lets
  // the options above come after a command too, as in "show-notice 3 --data-dir world".
  app.require_subcommand(0, 1)->fallthrough();
  AddNoticeCommands(app, arguments);
  AddDocumentCommands(app, arguments);
  AddRoleCommands(app, arguments);
  AddMovingCommands(app, arguments);
  try {
    // Commands run inside this call, through their callbacks, so their exceptions reach the
    // handlers below as well.
    app.parse(count, words);
    // The list holds the commands given on the command line, not those declared; an empty one
    // means to serve.
    if (app.get_subcommands().empty()) Serve(arguments);
    return 0;
  } catch (const CLI::ParseError& error) {
    // --help and --version also arrive here: CLI11 throws for them, and exit prints their text and
    // returns 0.
    return app.exit(error);
  } catch (const std::exception& error) {
    fmt::print(stderr, "biluo-server: {}\n", error.what());
    return 1;
  }
}

}  // namespace
}  // namespace biluo

int main(int count, char** words) { return biluo::Run(count, words); }
