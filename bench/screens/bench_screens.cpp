// Drawn frames of the screens a player spends time on, offscreen on the GL renderer, each
// against the 16.7 ms budget at LP_NUM_THREADS=2: every level's street as it opens, the
// menu, the story and level-complete panels over the city, the low quality setting, and a
// phone's upright shapes (720x1280, and a tall 1080x2400).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/desktop_run.h"
#include "app/options.h"
#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "game/gameplay/game_system.h"

namespace {

using Setup = std::function<void(cb::Engine&)>;

void drawn(benchmark::State& state, std::vector<std::string> args, double warmup, const Setup& setup) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  cb::Log::setEcho(false);
  args.insert(args.begin(), "citybrawl");
  for (const char* a : {"--seed", "1", "--mute", "--data-dir", CB_BENCH_DATA_DIR}) args.emplace_back(a);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  const cb::Options options = cb::parseOptions(static_cast<int>(argv.size()), argv.data());
  std::string reason;
  auto game = cb::DesktopGame::open(options, reason);
  if (!game) {
    state.SkipWithError(("no GL context: " + reason).c_str());
    return;
  }
  game->engine().runSeconds(warmup, options.dt);
  if (setup) setup(game->engine());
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

// Each level one second in, as it opens (level 1's story box is up then).
void BM_LevelOpening(benchmark::State& state) {
  drawn(state, {"--level", std::to_string(state.range(0))}, 1.0, {});
}
BENCHMARK(BM_LevelOpening)->DenseRange(1, 40)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.2);

void BM_MainMenu(benchmark::State& state) { drawn(state, {"--scene", "MenuScene"}, 2.5, {}); }
BENCHMARK(BM_MainMenu)->UseManualTime()->Unit(benchmark::kMillisecond);

// Level 1's story, told in a box over the street before the HUD shows.
void BM_StoryPanel(benchmark::State& state) { drawn(state, {"--level", "1"}, 2.0, {}); }
BENCHMARK(BM_StoryPanel)->UseManualTime()->Unit(benchmark::kMillisecond);

// The level-complete panel over level 36's night street.
void BM_LevelCompletePanel(benchmark::State& state) {
  drawn(state, {"--level", "36"}, 1.0, [](cb::Engine& e) {
    if (auto* g = e.world().findComponent<cb::GameSystem>(true)) g->LevelComplete();
    e.runSeconds(3.0, cb::kDefaultFrameTime);
  });
}
BENCHMARK(BM_LevelCompletePanel)->UseManualTime()->Unit(benchmark::kMillisecond);

// The low quality setting on level 36 at night: plain surfaces.
void BM_LowQualityNight(benchmark::State& state) {
  drawn(state, {"--level", "36"}, 1.0, [](cb::Engine& e) { e.prefs().setInt("Quality", 0); });
}
BENCHMARK(BM_LowQualityNight)->UseManualTime()->Unit(benchmark::kMillisecond);

// Level 36 at night on a phone held upright, and on a tall one.
void BM_PortraitNight(benchmark::State& state, const char* window) {
  drawn(state, {"--level", "36", "--window", window}, 1.0, {});
}
BENCHMARK_CAPTURE(BM_PortraitNight, 720x1280, "720x1280")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PortraitNight, 1080x2400, "1080x2400")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
