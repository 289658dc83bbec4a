// Run through bench/run, whose working folder is on a real disk.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/services.h"
#include "game/core/player_info.h"
#include "game/ui/ui_manager.h"
#include "late_game.h"
#include "protocol/encryption_code.h"
#include "support/veteran.h"
#include "window/snapshot.h"

namespace biluo {
namespace {

void SaveWithAFullBag(benchmark::State& state) {
  const LateGameWithFullBag game("late-game");
  for (auto _ : state) {
    CurrentPlayer().exp *= 1.001f;
    SaveGame();
  }
  state.counters["stacks"] = SizeOf(Bag().itemList);
  state.counters["pieces"] = SizeOf(Bag().equipmentList);
}
BENCHMARK(SaveWithAFullBag)->UseRealTime()->Unit(benchmark::kMillisecond);

// The save's texts alone, after a won fight has changed the player and a stack, with the bag at the first argument's
// size, and with the second, as much room left in it as in the smaller one.
void PackASaveAfterAFight(benchmark::State& state) {
  // The larger bags stay behind for the window's measures.
  const char* folder = !state.range(0) ? "late-game" : state.range(1) ? "late-game-2000-room" : "late-game-2000";
  const LateGameWithFullBag game(folder, state.range(0), state.range(1) != 0);
  size_t packed = 0, player = 0;
  for (auto _ : state) {
    CurrentPlayer().exp *= 1.001f;
    CurrentPlayer().killDogCount += 1;
    Bag().itemList.front()->count += 1;
    const SaveTexts texts = UIManager::instance->GetSaveInfo();
    packed = texts.player.size() + texts.equipment.size() + texts.bag.size();
    player = texts.player.size();
  }
  state.counters["stacks"] = SizeOf(Bag().itemList);
  state.counters["packed bytes"] = static_cast<double>(packed);
  state.counters["player's bytes"] = static_cast<double>(player);
  // What the heap holds with the save's texts kept to pack the next one, beside the game.
  malloc_trim(0);
  state.counters["heap MiB"] = static_cast<double>(mallinfo2().uordblks) / (1 << 20);
}
BENCHMARK(PackASaveAfterAFight)->Args({0, 0})->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMicrosecond);

// The whole save after a fight as the window makes it: between two fights the screen is painted, and what the save
// reads has left the processor's caches. Writing more than the last level of cache holds stands in for the painting.
void SaveAfterAFightInColdCaches(benchmark::State& state) {
  const LateGameWithFullBag game(state.range(0) ? "late-game-2000" : "late-game", state.range(0));
  std::vector<char> elsewhere(64 << 20);
  for (auto _ : state) {
    state.PauseTiming();
    for (size_t at = 0; at < elsewhere.size(); at += 64) elsewhere[at] += 1;
    benchmark::ClobberMemory();
    state.ResumeTiming();
    CurrentPlayer().exp *= 1.001f;
    CurrentPlayer().killDogCount += 1;
    Bag().itemList.front()->count += 1;
    SaveGame();
  }
  state.counters["stacks"] = SizeOf(Bag().itemList);
}
BENCHMARK(SaveAfterAFightInColdCaches)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

void FloorGzipAndSyncedWrite(benchmark::State& state) {
  const LateGameWithFullBag game("late-game");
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
  LateGameWithFullBag game("late-game");
  for (auto _ : state) game.Start();
}
BENCHMARK(LaunchToTheMainScreen)->UseRealTime()->Unit(benchmark::kMillisecond);

// The handler, a frame and a layout of the result; not the painting.
void PressAPageButton(benchmark::State& state) {
  LateGameWithFullBag game("late-game");
  const char* pages[] = {"Role", "Shop", "Other", "Fight"};
  for (size_t turn = 0; auto _ : state) {
    game.Press(Cat("DownFunction/", pages[turn++ % std::size(pages)]));
    FindLayoutProblems();
    game.Dismiss();
  }
}
BENCHMARK(PressAPageButton)->UseRealTime()->Unit(benchmark::kMillisecond);

// Mebibytes of memory, from the kernel's totals. The proportional set size (PSS) is what the memory aim counts: it
// splits each shared page among the processes that map it, so it falls as other programs load the same libraries.
// Its anonymous part is the heap and stacks, which only this process changes.
struct Memory {
  double pss = 0, anonymous = 0;

  static Memory Now() {
    Memory memory;
    std::ifstream rollup("/proc/self/smaps_rollup");
    for (std::string line; std::getline(rollup, line);) {
      std::istringstream fields(line);
      std::string key;
      double kibibytes = 0;
      if (!(fields >> key >> kibibytes)) continue;  // the heading
      if (key == "Pss:") memory.pss = kibibytes / 1024;
      if (key == "Pss_Anon:") memory.anonymous = kibibytes / 1024;
    }
    if (memory.pss == 0) throw std::runtime_error("/proc/self/smaps_rollup gives no PSS");
    return memory;
  }
};

// A level-500 veteran fights the first stage at the speed that the veteran has chosen, for the argument's hours of
// virtual time after a first hour that fills the caches. Memory is read at every quarter of the run.
void IdleForHours(benchmark::State& state) {
  constexpr int kQuarters = 4;
  HeadlessGame game;
  StartVeteranOfManyMonths(game, 700);
  for (const char* path :
       {"UpFunction/FunctionBar_Fight/Button", "Fight/NormalLevel/NormalLevelItem0", "Fight/Tip/Sure"}) {
    game.Press(path);
  }
  const auto idle = [&](int minutes) {
    for (int minute = 0; minute < minutes; ++minute) {
      CurrentPlayer().energy = CurrentPlayer().maxenergy;
      game.Wait(60);
    }
  };
  idle(60);
  const int minutes = static_cast<int>(state.range(0)) * 60;
  const Memory before = Memory::Now();
  Memory after;
  state.counters["PSS 0"] = before.pss;
  state.counters["anon 0"] = before.anonymous;
  const auto begun = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (int quarter = 1; quarter <= kQuarters; ++quarter) {
      idle(minutes / kQuarters);
      after = Memory::Now();
      state.counters[Cat("PSS ", quarter, "/", kQuarters)] = after.pss;
      state.counters[Cat("anon ", quarter, "/", kQuarters)] = after.anonymous;
    }
  }
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - begun;
  state.counters["PSS growth %"] = (after.pss / before.pss - 1) * 100;
  state.counters["anon growth %"] = (after.anonymous / before.anonymous - 1) * 100;
  state.counters["us per frame"] = spent.count() / (minutes * 60.0 * kFramesPerSecond);
  state.counters["kills"] = CurrentPlayer().killDogCount;
}
// An hour gives the cost of a frame in a minute; a day, the growth.
BENCHMARK(IdleForHours)->Arg(1)->Arg(24)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace biluo
