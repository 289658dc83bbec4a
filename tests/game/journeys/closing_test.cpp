// The real game, stopped from outside as a desktop stops it: at a logout, by Ctrl-C, by its terminal closing.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "engine/date_time.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "game/core/player_info.h"
#include "protocol/encryption_code.h"
#include "support/game_test.h"

namespace biluo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr float kLowEnergy = 100;  // well under the ceiling, so that every second of play adds to it
constexpr auto kPlayed = 5s;
constexpr TimeSpan kChinaOffset = TimeSpan::Hours(8);

// Runs a program of the build and waits for it; its exit status.
int RunProgram(std::vector<std::string> words, const std::string& input = {}) {
  int feed[2];
  if (pipe(feed) != 0) throw std::runtime_error("cannot make a pipe");
  const pid_t process = fork();
  if (process < 0) throw std::runtime_error("cannot start a process");
  if (process == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(feed[0], STDIN_FILENO);
    close(feed[1]);
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    execv((ProgramFolder() / words[0]).c_str(), arguments.data());
    _exit(127);
  }
  close(feed[0]);
  if (!input.empty() && write(feed[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    throw std::runtime_error("cannot feed the process");
  }
  close(feed[1]);
  int status = 0;
  waitpid(process, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The game in its window, drawn off the screen.
pid_t StartGame(const fs::path& data) {
  const pid_t process = fork();
  if (process < 0) throw std::runtime_error("cannot start the game");
  if (process > 0) return process;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string program = (ProgramFolder() / "biluo").string();
  execl(program.c_str(), "biluo", "--data-dir", data.c_str(), nullptr);
  _exit(127);
}

// The energy of the save in `data`, read as the next start reads it; with `whole`, from the save file alone.
float SavedEnergy(const fs::path& data, bool whole = false) {
  const fs::path here = CurrentSettings().dataFolder;
  for (const char* file : {"data2.xml", "data2.journal", "data2.previous.xml"}) fs::remove(here / file);
  fs::copy_file(data / "data2.xml", here / "data2.xml");
  if (!whole && fs::exists(data / "data2.journal")) fs::copy_file(data / "data2.journal", here / "data2.journal");
  PlayerInfo::ReadGame();
  EXPECT_EQ(PlayerInfo::TakeRecoveryNotice(), "");
  return json::Parse(EncryptionCode::Decrypt(PlayerInfo::player)).Find("energy")->AsFloat();
}

class Closing : public GameTest, public testing::WithParamInterface<int> {};

TEST_P(Closing, AStopAskedOfTheGameSavesWhatWasPlayedAndEndsItCleanly) {
  const TemporaryFolder folder;
  const fs::path data = folder.path() / "data";
  // Saved at the machine's time, which the game's own server keeps, so that little time away is credited at the start.
  const std::string now = (DateTime::FromEpoch(std::time(nullptr)) + kChinaOffset).Format("yyyy-MM-dd HH:mm");
  // A switch of the settings saves the low energy.
  const std::string arrange = Cat("clock \"", now, "\"\nnewgame 试剑\nset level 160\nset energy ", kLowEnergy,
                                  "\npress DownFunction/Other\ndismiss\npress UpFunction/FunctionBar_Other/Set\n"
                                  "dismiss\nchoose Other/Set/Viewport/Content/Fam/Toggle 1\n");
  ASSERT_EQ(RunProgram({"biluo-drive", "--data-dir", data.string(), "-"}, arrange), 0);
  const std::optional<std::string> arranged = ReadFile(data / "data2.xml");

  const pid_t game = StartGame(data);
  // Up once its start has saved: the time away is credited then.
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (ReadFile(data / "data2.xml") == arranged && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(100ms);
  }
  std::this_thread::sleep_for(1s);
  const float started = SavedEnergy(data);
  ASSERT_GE(started, kLowEnergy);

  std::this_thread::sleep_for(kPlayed);
  kill(game, GetParam());
  int status = 0;
  waitpid(game, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  // A second of energy for every second played, and all of it in the save file itself.
  const float ended = SavedEnergy(data);
  EXPECT_GE(ended, started + std::chrono::seconds(kPlayed).count() - 1);
  EXPECT_EQ(SavedEnergy(data, true), ended);
}

INSTANTIATE_TEST_SUITE_P(Signals, Closing, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace biluo
