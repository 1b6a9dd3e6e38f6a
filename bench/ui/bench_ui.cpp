// A tap on the gameplay screen: the hit test walks every shown widget in drawing order.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/ui/ui_pointer.h"
#include "game/front_end/level_system.h"
#include "game/game_setup.h"
#include "game/saved_state/game_state.h"

namespace cb {
namespace {

void BM_HitTestGameplayScreen(benchmark::State& state) {
  Log::setEcho(false);
  Engine engine(std::make_unique<MemoryPreferenceStore>());
  setUpGame(engine);
  gameState(engine).Level_No = 2;
  engine.scenes().loadNow("Gameplay");
  engine.runSeconds(1.0, 1.0 / 60.0);  // past the story delay: the game screen is up
  const Vec2 screen(1280, 720);
  const Vec2 pauseButton(640, 680);
  for (auto _ : state) benchmark::DoNotOptimize(UiPointer::hitTest(engine.world(), pauseButton, screen));
}
BENCHMARK(BM_HitTestGameplayScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cb
