// Cold start to the first drawn frame, budget 0.3 s beyond the designed waits: the window and
// its GL context (offscreen), the renderer's shaders, the game's boot, the first scene's
// load and the first frame drawn and finished. Each iteration starts from nothing, on a fresh
// install; what the process's loader does before main is not in it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/desktop_run.h"
#include "app/options.h"
#include "engine/core/log.h"

namespace {

void firstFrame(benchmark::State& state, const char* what, const char* value) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  cb::Log::setEcho(false);
  const std::filesystem::path dataDir = CB_BENCH_DATA_DIR;
  const std::string dir = dataDir.string();
  const char* args[] = {"citybrawl", what, value, "--seed", "1", "--mute", "--data-dir", dir.c_str()};
  for (auto _ : state) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    const cb::Options options = cb::parseOptions(8, args);
    const auto start = std::chrono::steady_clock::now();
    std::string reason;
    auto game = cb::DesktopGame::open(options, reason);
    if (!game) {
      state.SkipWithError(("no GL context: " + reason).c_str());
      return;
    }
    game->drawFrame(0, options.dt);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    game.reset();
  }
}

// A fresh install opens on the splash; a level chosen on the command line opens in it.
BENCHMARK_CAPTURE(firstFrame, splash, "--scene", "SplashScene")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK_CAPTURE(firstFrame, main_menu, "--scene", "MenuScene")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK_CAPTURE(firstFrame, level36, "--level", "36")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
