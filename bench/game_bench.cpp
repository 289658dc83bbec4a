// Run through bench/run, whose working folder is on a real disk.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <ctime>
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
    Bag().Give({Bag().itemList.front(), 1});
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

// What a won fight does to the save: the player's experience and kill count rise, the stacks of what dropped grow,
// spread over the bag, and a drop of a kind not held takes a stack of its own, in the place of the last fight's new
// kind, sold since, so that the bag keeps its size.
void WinAFight(int fight) {
  constexpr size_t kStacksGrown = 3;
  CurrentPlayer().exp *= 1.001f;
  CurrentPlayer().killDogCount += 1;
  std::vector<ItemPtr>& items = Bag().itemList;
  for (size_t grown = 0; grown < kStacksGrown; ++grown) {
    Bag().Give({items[(static_cast<size_t>(fight) * 7 + grown * items.size() / kStacksGrown) % items.size()], 1});
  }
  if (fight > 0) items.pop_back();
  auto drop = std::make_shared<Item>(*items[static_cast<size_t>(fight) % items.size()]);
  drop->id += Cat("-drop-", fight);
  // As the bag notes a stack that it starts: the new one may stand where the one sold stood.
  Bag().NoteChange(*drop);
  items.push_back(std::move(drop));
}

double Median(std::vector<double> values) {
  std::ranges::nth_element(values, values.begin() + std::ssize(values) / 2);
  return values[values.size() / 2];
}

// The whole save after a won fight as the window makes it: between two fights the screen is painted, and what the
// save reads has left the processor's caches. Writing more than the last level of cache holds stands in for the
// painting. Beside it, in the same caches, its floor: the save's JSON gzipped and written to a synced file, as the
// save writes its own. The time is the median save's; the counters are medians too, as the machine is shared.
void SaveAfterAFightInColdCaches(benchmark::State& state) {
  const LateGameWithFullBag game(state.range(0) ? "late-game-2000" : "late-game", state.range(0));
  std::vector<char> elsewhere(64 << 20);
  const auto emptyCaches = [&elsewhere] {
    for (size_t at = 0; at < elsewhere.size(); at += 64) elsewhere[at] += 1;
    benchmark::ClobberMemory();
  };
  const auto millisecondsOf = [](const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  // The processor's time of the save alone, without its wait for the disk, which grows with the file.
  const auto cpuMillisecondsOf = [](const auto& work) {
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return static_cast<double>(end.tv_sec - start.tv_sec) * 1e3 +
           static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e6;
  };
  std::vector<double> saves, saveCpu, floors;
  size_t json = 0;
  for (int fight = 0; auto _ : state) {
    emptyCaches();
    WinAFight(fight++);
    double cpu = 0;
    saves.push_back(millisecondsOf([&cpu, &cpuMillisecondsOf] { cpu = cpuMillisecondsOf([] { SaveGame(); }); }));
    saveCpu.push_back(cpu);
    state.SetIterationTime(saves.back() / 1000);
    const std::string bytes = EncryptionCode::Decrypt(PlayerInfo::player) +
                              EncryptionCode::Decrypt(PlayerInfo::equipment) + EncryptionCode::Decrypt(PlayerInfo::bag);
    json = bytes.size();
    emptyCaches();
    floors.push_back(millisecondsOf([&bytes] { WriteFile("floor", EncryptionCode::CompressString(bytes)); }));
  }
  state.counters["stacks"] = SizeOf(Bag().itemList);
  state.counters["JSON bytes"] = static_cast<double>(json);
  state.counters["save ms"] = Median(saves);
  state.counters["save CPU ms"] = Median(saveCpu);
  state.counters["floor ms"] = Median(floors);
  state.counters["to floor"] = Median(saves) / Median(floors);
}
BENCHMARK(SaveAfterAFightInColdCaches)
    ->Arg(0)
    ->Arg(2000)
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
