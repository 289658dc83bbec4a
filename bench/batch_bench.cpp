// The largest batches that one tap can start, at three sizes. The game runs on virtual time, so the waits between
// passes cost nothing and what is timed is the work.
#include <benchmark/benchmark.h>

#include "game/cave/other.h"
#include "game/items/special_slots.h"
#include "game/pets/summoning.h"
#include "late_game.h"

namespace biluo {
namespace {

constexpr const char* kPetWindow = "Other/Pet/";

// A batch at each of these sizes, with the fit of a line through them.
template <int... sizes>
void AtSizes(benchmark::internal::Benchmark* batch) {
  (batch->Arg(sizes), ...);
  batch->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

void OpenPetTab(HeadlessGame& game, const char* tab) {
  game.Press("DownFunction/Other");
  game.Dismiss();
  game.Press("UpFunction/FunctionBar_Other/Pet");
  game.Press(Cat(kPetWindow, "GameObject/", tab));
  game.Dismiss();
}

// The most units that one use of a stack takes. Each 龙珠盲盒 looks for the scarcest of seven balls in the bag.
void OpenBlindBoxes(benchmark::State& state) {
  LateGameWithFullBag game("batch-boxes");
  const auto boxes = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    game.Give("龙珠盲盒", boxes);
    state.ResumeTiming();
    Bag().UseItem(true, Bag().FindItem("龙珠盲盒"), boxes);
    game.Wait(0);
  }
  state.SetComplexityN(state.range(0));
  state.counters["stacks"] = SizeOf(Bag().itemList);
  state.counters["unopened"] = game.Count("龙珠盲盒");
}
BENCHMARK(OpenBlindBoxes)->Apply(AtSizes<1'000, 10'000, 100'000>);

// The largest summon button takes 10,000 stones a pass, with waits between passes.
void SummonPetsInOnePass(benchmark::State& state) {
  const LateGameWithFullBag game("batch-pets");
  const auto draws = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CurrentPlayer().lingshi = draws;
    benchmark::DoNotOptimize(SummonPets(CurrentPlayer(), draws));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(SummonPetsInOnePass)->Apply(AtSizes<1'000, 10'000, 100'000>);

// One confirmed press buys tempering levels until the food or the cap of 10,000 runs out.
void TemperInBulk(benchmark::State& state) {
  LateGameWithFullBag game("batch-tempering");
  Kennel1& kennel = CurrentPlayer().mo.kenl;
  kennel.pl.fill(50);
  OpenPetTab(game, "Button (2)");
  constexpr int kFoodPerLevel = 1000;
  const auto levels = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    CurrentPlayer().mo.LT[0].lv = 0;
    kennel.gl = levels * kFoodPerLevel + kFoodPerLevel / 2;
    game.Press(Cat(kPetWindow, "PetBody/TheHeart/HeartItem (0)/Fight (2)"));
    state.ResumeTiming();
    game.Press("@tip/Return");
    state.PauseTiming();
    game.Dismiss();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
  state.counters["levels"] = CurrentPlayer().mo.LT[0].lv;
}
BENCHMARK(TemperInBulk)->Apply(AtSizes<100, 1'000, 10'000>);

// The cave's quick upgrade: a fixed 1,000 passes of the magic weapon and 10,000 of three special pieces.
void QuickUpgrade(benchmark::State& state) {
  LateGameWithFullBag game("batch-quick-upgrade");
  for (auto _ : state) {
    state.PauseTiming();
    CurrentPlayer().artifact2 = 10;
    CurrentPlayer().artifact = 0;
    BuildMount(CurrentPlayer(), 110);
    for (const char* pearl : {"青龙宝珠", "朱雀宝珠", "白虎宝珠", "玄武宝珠"}) game.Give(pearl, 900 * 1500);
    game.Give("龙血石", 1'000'100);
    state.ResumeTiming();
    Other::instance->Quick(false);
    state.PauseTiming();
    game.Dismiss();
    state.ResumeTiming();
  }
  state.counters["grade"] = CurrentPlayer().artifact2;
}
BENCHMARK(QuickUpgrade)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace biluo
