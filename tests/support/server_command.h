// An operator's command of the real biluo-server, run to its end, as a shell runs it.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/files.h"

namespace biluo {

struct CommandRun {
  int status = -1;
  std::string printed;  // standard output and standard error, in the order written
};

// `biluo-server --data-dir FOLDER [--database URL] WORDS...`, with `input` on its standard input. `beforeStart` runs in
// the command's process just before its program starts.
inline CommandRun RunServerCommand(const std::filesystem::path& dataFolder, const std::string& database,
                                   const std::vector<std::string>& words, const std::string& input = "",
                                   const std::function<void()>& beforeStart = {}) {
  const std::filesystem::path program = ProgramFolder() / "biluo-server";
  std::vector<std::string> all = {"biluo-server", "--data-dir", dataFolder.string()};
  if (!database.empty()) all.insert(all.end(), {"--database", database});
  all.insert(all.end(), words.begin(), words.end());
  std::vector<char*> arguments;
  for (std::string& word : all) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("cannot make a pipe");
  const pid_t process = fork();
  if (process < 0) throw std::runtime_error("cannot start biluo-server");
  if (process == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    dup2(fromChild[1], STDERR_FILENO);
    close(toChild[1]);
    close(fromChild[0]);
    if (beforeStart) beforeStart();
    execv(program.c_str(), arguments.data());
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  // Small inputs only: the command reads all of it before it prints.
  for (size_t written = 0; written < input.size();) {
    const ssize_t now = write(toChild[1], input.data() + written, input.size() - written);
    if (now <= 0) break;
    written += static_cast<size_t>(now);
  }
  close(toChild[1]);
  CommandRun run;
  char buffer[4096];
  for (ssize_t now = 0; (now = read(fromChild[0], buffer, sizeof buffer)) > 0;) run.printed.append(buffer, now);
  close(fromChild[0]);
  int status = 0;
  waitpid(process, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace biluo
