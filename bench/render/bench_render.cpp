// A drawn 1280x720 gameplay frame on the GL renderer, offscreen (no X server needed). The
// budget is 16.7 ms on software GL with two threads: run with LP_NUM_THREADS=2.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/desktop_run.h"
#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

void drawnFrame(benchmark::State& state, const char* level, double warmup) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  cb::Log::setEcho(false);
  const std::string dataDir = CB_BENCH_DATA_DIR;
  const char* args[] = {"citybrawl", "--level", level, "--data-dir", dataDir.c_str()};
  const cb::Options options = cb::parseOptions(5, args);
  std::string reason;
  auto game = cb::DesktopGame::open(options, reason);
  if (!game) {
    state.SkipWithError(("no GL context: " + reason).c_str());
    return;
  }
  game->engine().runSeconds(warmup, options.dt);
  // The first frames compile shaders and bake text; they are not what a player sees each frame.
  for (int i = 0; i < 10; ++i) {
    game->drawFrame(1, options.dt);
    game->swap();
  }
  for (auto _ : state) {
    const double seconds = game->drawFrame(1, options.dt);
    game->swap();
    state.SetIterationTime(seconds);
  }
}

// Level 1 once its story is over (its backdrop stays up); level 36 at night, eight enemies.
BENCHMARK_CAPTURE(drawnFrame, level1_day, "1", 20.0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawnFrame, level14_dusk, "14", 1.0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawnFrame, level36_night, "36", 1.0)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
