#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/date_time.h"
#include "engine/files.h"
#include "engine/strings.h"

namespace biluo {

// How a server is started beside the defaults: SQLite in its data folder, on the machine's clock, on a free loopback
// port.
struct ServerOptions {
  // The server runs on a test clock that stands still until SetClock moves it.
  std::optional<DateTime> clock;
  // Where that clock is kept: in the data folder unless several servers share one.
  std::filesystem::path clockFile;
  // A postgresql:// URL; empty for SQLite in the data folder.
  std::string database;
  std::string listen = "127.0.0.1:0";
  // Where its journal goes, in place of this process's standard error.
  std::filesystem::path journal;
  // Run in the server's process just before its program starts, as a service manager confines it there.
  std::function<void()> beforeStart;
};

// The real biluo-server. It ends with kill -9.
class ServerProcess {
 public:
  // Given a start time, the server runs on a test clock that stands still until SetClock moves it. Given a database,
  // such as a postgresql:// URL, it keeps the world there.
  explicit ServerProcess(const std::filesystem::path& dataFolder, std::optional<DateTime> clock = std::nullopt,
                         const std::string& database = {})
      : ServerProcess(dataFolder, ServerOptions{.clock = clock, .database = database}) {}

  ServerProcess(const std::filesystem::path& dataFolder, const ServerOptions& options)
      : clockFile_(!options.clockFile.empty() ? options.clockFile
                   : options.clock            ? dataFolder / "test-clock"
                                              : std::filesystem::path()) {
    std::filesystem::create_directories(dataFolder);
    if (options.clock) SetClock(*options.clock);
    const std::filesystem::path program = ProgramFolder() / "biluo-server";
    std::vector<std::string> words = {"biluo-server", "--data-dir", dataFolder.string(), "--listen", options.listen};
    if (!clockFile_.empty()) words.insert(words.end(), {"--test-clock", clockFile_.string()});
    if (!options.database.empty()) words.insert(words.end(), {"--database", options.database});
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    int output[2];
    if (pipe(output) != 0 || (process_ = fork()) < 0) throw std::runtime_error("cannot start a process");
    if (process_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      dup2(output[1], STDOUT_FILENO);
      if (!options.journal.empty())
        dup2(open(options.journal.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600), STDERR_FILENO);
      if (options.beforeStart) options.beforeStart();
      execv(program.c_str(), arguments.data());
      _exit(127);
    }
    close(output[1]);
    std::string line;
    for (char letter = 0; read(output[0], &letter, 1) == 1 && letter != '\n';) line += letter;
    close(output[0]);
    if (!Contains(line, "http://")) throw std::runtime_error(program.string() + " did not start");
    url_ = line.substr(line.find("http://"));
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  ~ServerProcess() { Kill(); }

  // As a machine that fails does: nothing is flushed or closed.
  void Kill() {
    if (process_ <= 0) return;
    kill(process_, SIGKILL);
    waitpid(process_, nullptr, 0);
    process_ = 0;
  }

  // As a service manager stops it: SIGTERM, then how it ended, as `waitpid` tells it.
  int Stop() {
    if (process_ <= 0) return -1;
    kill(process_, SIGTERM);
    int status = -1;
    waitpid(process_, &status, 0);
    process_ = 0;
    return status;
  }

  // The base address, ending in "/".
  const std::string& url() const { return url_; }

  // China time, for a server started with a clock; its next request reads it.
  void SetClock(DateTime time) const {
    if (clockFile_.empty()) throw std::logic_error("the server runs on the machine's clock");
    WriteFile(clockFile_, time.ToString());
  }

 private:
  std::filesystem::path clockFile_;
  pid_t process_ = 0;
  std::string url_;
};

}  // namespace biluo
