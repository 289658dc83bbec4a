// Run through bench/run, whose working folder is on a real disk.
#include <benchmark/benchmark.h>

#include <fstream>

#include "game/core/player_info.h"
#include "protocol/encryption_code.h"
#include "support/veteran.h"
#include "window/snapshot.h"

namespace biluo {
namespace {

struct LateGame : HeadlessGame {
  LateGame() : HeadlessGame({.dataFolder = Emptied("late-game")}) {
    StartVeteran(*this, 500, 700);
    while (Bag().equipmentList.size() < CurrentPlayer().log.maxBagCount) {
      Bag().equipmentList.push_back(std::make_shared<Equipment>(CurrentPlayer().equipmentlist[2]));
    }
    SaveGame();
    Start();
    Dismiss();
  }

  static std::filesystem::path Emptied(const char* folder) {
    std::filesystem::remove_all(folder);
    return std::filesystem::absolute(folder);
  }
};

void SaveWithAFullBag(benchmark::State& state) {
  const LateGame game;
  for (auto _ : state) {
    CurrentPlayer().exp *= 1.001f;
    SaveGame();
  }
  state.counters["stacks"] = SizeOf(Bag().itemList);
  state.counters["pieces"] = SizeOf(Bag().equipmentList);
}
BENCHMARK(SaveWithAFullBag)->UseRealTime()->Unit(benchmark::kMillisecond);

void FloorGzipAndSyncedWrite(benchmark::State& state) {
  const LateGame game;
  std::string bytes;
  for (const auto& packed : {PlayerInfo::player, PlayerInfo::equipment, PlayerInfo::bag}) {
    bytes += EncryptionCode::Decrypt(packed);
  }
  for (auto _ : state) WriteFile("floor", EncryptionCode::CompressString(bytes));
  state.counters["bytes"] = SizeOf(bytes);
}
BENCHMARK(FloorGzipAndSyncedWrite)->UseRealTime()->Unit(benchmark::kMillisecond);

// Virtual time skips the loading bar's frames and the login's waits, which leaves the work.
void LaunchToTheMainScreen(benchmark::State& state) {
  LateGame game;
  for (auto _ : state) game.Start();
}
BENCHMARK(LaunchToTheMainScreen)->UseRealTime()->Unit(benchmark::kMillisecond);

// The handler, a frame and a layout of the result; not the painting.
void PressAPageButton(benchmark::State& state) {
  LateGame game;
  const char* pages[] = {"Role", "Shop", "Other", "Fight"};
  for (size_t turn = 0; auto _ : state) {
    game.Press(Cat("DownFunction/", pages[turn++ % std::size(pages)]));
    FindLayoutProblems();
    game.Dismiss();
  }
}
BENCHMARK(PressAPageButton)->UseRealTime()->Unit(benchmark::kMillisecond);

double ResidentMebibytes() {
  double size = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> size >> resident;
  return resident * 4096 / (1 << 20);
}

void IdleForADay(benchmark::State& state) {
  HeadlessGame game;
  StartVeteran(game, 500, 700);
  for (const char* path :
       {"UpFunction/FunctionBar_Fight/Button", "Fight/NormalLevel/NormalLevelItem0", "Fight/Tip/Sure"}) {
    game.Press(path);
  }
  const auto idle = [&](int hours) {
    for (int minute = 0; minute < hours * 60; ++minute) {
      CurrentPlayer().energy = CurrentPlayer().maxenergy;
      game.Wait(60);
    }
  };
  idle(1);
  state.counters["MiB before"] = ResidentMebibytes();
  for (auto _ : state) idle(24);
  state.counters["MiB after"] = ResidentMebibytes();
  state.counters["kills"] = CurrentPlayer().killDogCount;
}
BENCHMARK(IdleForADay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace biluo
