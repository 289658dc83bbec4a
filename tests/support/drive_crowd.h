// Many games at once against one server, each a biluo-drive process of its own with a data folder of its own, as
// players on their own machines are. The crowd registers its characters first, a few at a time, as the server lets
// one address register only so many an hour; then every game plays a script, all at once or spread over some seconds.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "backend/service.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/strings.h"
#include "support/server_process.h"

namespace biluo {

// What one game printed, and when, in seconds from the start of the crowd's play, it began and ended.
struct DriveRun {
  std::string printed, logged;  // standard output and standard error
  int status = -1;              // the exit status; 0 when the script ran to its end
  double began = 0, ended = 0;

  bool Says(std::string_view text) const { return Contains(printed, text); }
};

class DriveCrowd {
 public:
  DriveCrowd(std::filesystem::path folder, const ServerProcess& server,
             const std::map<std::string, std::string>& settings)
      : DriveCrowd(std::move(folder), std::vector{&server}, settings) {}

  // Game n plays on server n modulo their count, as a proxy in front of them would spread them; the servers share one
  // database and one clock.
  DriveCrowd(std::filesystem::path folder, std::vector<const ServerProcess*> servers,
             const std::map<std::string, std::string>& settings)
      : folder_(std::move(folder)), servers_(std::move(servers)) {
    std::filesystem::create_directories(folder_);
    settingsFile_ = folder_ / "client-settings.json";
    WriteFile(settingsFile_, KeyValuesText(settings));
  }

  // Registers `games` characters by `script` (which starts with newgame), as many at a time as one address may,
  // with the server's clock an hour on for each such batch from `from`. What each printed, in the games' order.
  std::vector<DriveRun> Arrive(int games, const std::string& script, DateTime from) {
    std::vector<DriveRun> runs;
    for (int first = 0; first < games; first += kRegistrationsPerAddress) {
      servers_.front()->SetClock(from + TimeSpan::Hours(first / kRegistrationsPerAddress));
      std::vector<int> batch;
      for (int game = first; game < std::min(games, first + kRegistrationsPerAddress); ++game) batch.push_back(game);
      for (DriveRun& run : Play(batch, script, 0)) runs.push_back(std::move(run));
    }
    return runs;
  }

  // Every game of 0 to `games` - 1 plays `script`, the starts spread evenly over `spreadSeconds`.
  std::vector<DriveRun> PlayAll(int games, const std::string& script, double spreadSeconds) {
    std::vector<int> all;
    for (int game = 0; game < games; ++game) all.push_back(game);
    return Play(all, script, spreadSeconds);
  }

  // Those games play `script`, the starts spread evenly over `spreadSeconds`; what each printed, in their order.
  std::vector<DriveRun> Play(const std::vector<int>& games, const std::string& script, double spreadSeconds) {
    const std::filesystem::path scriptFile = folder_ / Cat("script", scripts_++, ".play");
    WriteFile(scriptFile, script);
    const auto start = std::chrono::steady_clock::now();
    const auto since = [start] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<DriveRun> runs(games.size());
    std::map<pid_t, size_t> running;
    for (size_t index = 0; index < games.size(); ++index) {
      const double delay = games.size() > 1 ? spreadSeconds * static_cast<double>(index) / (games.size() - 1) : 0;
      std::this_thread::sleep_until(start + std::chrono::duration<double>(delay));
      runs[index].began = since();
      running[Start(games[index], scriptFile)] = index;
    }
    while (!running.empty()) {
      int status = 0;
      const pid_t ended = waitpid(-1, &status, 0);
      const auto found = running.find(ended);
      if (found == running.end()) continue;
      DriveRun& run = runs[found->second];
      run.ended = since();
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      run.printed = ReadFile(Output(games[found->second], "out")).value_or("");
      run.logged = ReadFile(Output(games[found->second], "err")).value_or("");
      running.erase(found);
    }
    return runs;
  }

 private:
  std::filesystem::path Output(int game, const char* kind) const { return folder_ / Cat("game", game, ".", kind); }

  pid_t Start(int game, const std::filesystem::path& script) const {
    const std::string program = (ProgramFolder() / "biluo-drive").string();
    const std::string data = (folder_ / Cat("game", game)).string(), seed = Cat(game + 1);
    const std::string out = Output(game, "out").string(), err = Output(game, "err").string();
    const pid_t process = fork();
    if (process < 0) throw std::runtime_error("cannot start a game");
    if (process > 0) return process;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
    dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
    execl(program.c_str(), "biluo-drive", "--data-dir", data.c_str(), "--seed", seed.c_str(), "--server",
          servers_[game % servers_.size()]->url().c_str(), "--settings", settingsFile_.c_str(), script.c_str(),
          nullptr);
    _exit(127);
  }

  std::filesystem::path folder_, settingsFile_;
  std::vector<const ServerProcess*> servers_;
  int scripts_ = 0;
};

}  // namespace biluo
