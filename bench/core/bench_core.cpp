// Frame and scene-load costs of the engine and the gameplay scene.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/prefs/memory_preference_store.h"
#include "game/front_end/level_system.h"
#include "game/game_setup.h"
#include "game/gameplay/level_data.h"
#include "game/saved_state/game_state.h"

namespace cb {
namespace {

class Trivial : public ComponentOf<Trivial> {
 public:
  static constexpr const char* kTypeName = "Trivial";
  int ticks = 0;
  void update() override { ++ticks; }
};

void BM_FrameUpdatePerTrivialComponent(benchmark::State& state) {
  Log::setEcho(false);
  Engine engine(std::make_unique<MemoryPreferenceStore>());
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine.world().createObject("t").addComponent<Trivial>();
  engine.frame(1.0 / 60.0);
  for (auto _ : state) engine.frame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * count);
  // Printed with a unit prefix: "4.2n" is 4.2 ns per component.
  state.counters["time_per_component"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameUpdatePerTrivialComponent)->Arg(10000);

// Components switched off before they ever start (hidden panels, spare heroes) cost a frame
// nothing: the start pass only sees components switched on since the last one.
void BM_FrameWithSwitchedOffComponents(benchmark::State& state) {
  Log::setEcho(false);
  Engine engine(std::make_unique<MemoryPreferenceStore>());
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine.world().createObject("off").addComponent<Trivial>().setEnabled(false);
  engine.frame(1.0 / 60.0);
  for (auto _ : state) engine.frame(1.0 / 60.0);
  state.counters["time_per_component"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithSwitchedOffComponents)->Arg(10000);

int largestLevel() {
  const auto records = loadLevelRecords(Resources());
  int best = 1;
  std::size_t most = 0;
  for (const auto& r : records) {
    if (r.enemyPos.size() > most) {
      most = r.enemyPos.size();
      best = r.levelNo;
    }
  }
  return best;
}

// Warm: the city's navigation mesh comes from the cache, as on every load after the first.
// Cold: the mesh is built again each time, as on the first load of a run.
void BM_LoadGameplayLargestLevel(benchmark::State& state) {
  Log::setEcho(false);
  const bool cold = state.range(0) != 0;
  Engine engine(std::make_unique<MemoryPreferenceStore>());
  setUpGame(engine);
  gameState(engine).Level_No = largestLevel();
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      NavMesh::clearCache();
      state.ResumeTiming();
    }
    engine.scenes().loadNow("Gameplay");
    engine.frame(1.0 / 60.0);  // the set-up runs in the first frame
  }
  state.SetLabel(std::string(cold ? "cold" : "warm") + ", level " + std::to_string(gameState(engine).Level_No));
}
BENCHMARK(BM_LoadGameplayLargestLevel)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrameLargestLevel(benchmark::State& state) {
  Log::setEcho(false);
  Engine engine(std::make_unique<MemoryPreferenceStore>());
  setUpGame(engine);
  gameState(engine).Level_No = largestLevel();
  engine.scenes().loadNow("Gameplay");
  engine.runFrames(2, 1.0 / 60.0);
  for (auto _ : state) engine.frame(1.0 / 60.0);
  state.SetLabel("level " + std::to_string(gameState(engine).Level_No));
}
BENCHMARK(BM_HeadlessFrameLargestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cb
