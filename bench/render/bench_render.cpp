// A drawn 1280x720 gameplay frame on the GL renderer, offscreen (no X server needed). The
// budget is 16.7 ms on software GL with two threads: run with LP_NUM_THREADS=2.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <ctime>

#include "app/desktop_run.h"
#include "app/options.h"
#include "engine/runtime/engine.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/image.h"
#include "game/presentation/screen_fade.h"

namespace {

// CPU time of the whole process, every rasteriser thread included: steadier than wall time
// on a machine others are loading.
double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Every enemy of the level closes round the hero and trades blows: swings, flinches and
// sparks in every frame, bars over every head.
void stageFight(cb::World& world, std::int64_t frame) {
  cb::GameObject* hero = nullptr;
  for (cb::ObjectRef r : world.findAllWithTag("Player")) {
    if (r.get() && r.get()->activeInHierarchy()) hero = r.get();
  }
  if (!hero) return;
  const cb::Vec3 centre = hero->transform().position();
  int i = 0;
  const auto enemies = world.findAllWithTag("Enemy");
  for (cb::ObjectRef r : enemies) {
    cb::GameObject* e = r.get();
    if (!e) continue;
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(enemies.size());
    if (frame == 0) e->transform().setPosition(centre + cb::Vec3(std::sin(a), 0.0f, std::cos(a)) * 1.6f);
    if (auto* moves = e->getComponent<cb::Animator>(); moves && (frame + i * 7) % 40 == 0) {
      moves->SetTrigger(i % 2 ? "leftPunch" : "rightPunch");
      moves->SetBool("isGettingHit", (frame / 40 + i) % 3 == 0);
    }
    if (auto* fx = e->getComponent<cb::ParticleEffect>(); !fx && frame == 0) {
      auto& sparks = e->addComponent<cb::ParticleEffect>();
      sparks.burstCount = 0;
      sparks.emitRate = 40.0f;
      sparks.offset = cb::Vec3(0.0f, 1.6f, 0.0f);
      sparks.Play();
    }
    ++i;
  }
  if (auto* moves = hero->getComponent<cb::Animator>(); moves && frame % 30 == 0) {
    moves->SetTrigger(frame % 60 ? "punchR" : "kickL");
  }
}

// The safe house's column of light, shown 25 m ahead of the hero, where the view looks.
void stageBeacon(cb::World& world) {
  cb::GameObject* house = world.findByName("SafeHouse", true).get();
  cb::GameObject* hero = nullptr;
  for (cb::ObjectRef r : world.findAllWithTag("Player")) {
    if (r.get() && r.get()->activeInHierarchy()) hero = r.get();
  }
  if (!house || !hero) return;
  cb::Vec3 ahead = hero->transform().forward();
  ahead.y = 0.0f;
  house->transform().setPosition(hero->transform().position() + ahead * 25.0f);
  house->setActive(true);
}

// The veil of a scene's fade held part way through: a fade lasts a quarter second of real
// time, too short to time frames in.
void holdFade(cb::World& world, float alpha) {
  for (cb::ScreenFade* fade : world.findComponents<cb::ScreenFade>(true)) {
    fade->setEnabled(false);
    if (cb::Image* veil = fade->veil.get()) {
      veil->gameObject().setActive(true);
      veil->setAlpha(alpha);
    }
  }
}

void drawnFrame(benchmark::State& state, const char* level, double warmup, bool fight, const char* window = "1280x720",
                const char* scene = "Gameplay", bool beacon = false, float fade = 0.0f) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  cb::Log::setEcho(false);
  const std::string dataDir = CB_BENCH_DATA_DIR;
  const char* args[] = {"citybrawl", "--level", level, "--data-dir", dataDir.c_str(), "--window", window, "--scene", scene};
  const cb::Options options = cb::parseOptions(9, args);
  std::string reason;
  auto game = cb::DesktopGame::open(options, reason);
  if (!game) {
    state.SkipWithError(("no GL context: " + reason).c_str());
    return;
  }
  if (beacon) stageBeacon(game->engine().world());
  game->engine().runSeconds(warmup, options.dt);
  if (fade > 0.0f) holdFade(game->engine().world(), fade);
  // The first frames compile shaders and bake text; they are not what a player sees each frame.
  for (int i = 0; i < 10; ++i) {
    game->drawFrame(1, options.dt);
    game->swap();
  }
  std::int64_t frame = 0;
  double cpu = 0.0;
  for (auto _ : state) {
    if (fight) stageFight(game->engine().world(), frame++);
    const double cpuBefore = processCpuSeconds();
    const double seconds = game->drawFrame(1, options.dt);
    cpu += processCpuSeconds() - cpuBefore;
    game->swap();
    state.SetIterationTime(seconds);
  }
  // Milliseconds of CPU a frame, all threads: two threads' worth of it is the budget's 33 ms.
  state.counters["all_threads_cpu_ms"] = benchmark::Counter(cpu * 1000.0, benchmark::Counter::kAvgIterations);
}

// Level 1 once its story is over (its backdrop stays up); level 36 at night, eight enemies,
// standing and then all fighting the hero at once. The others start 9 s in, once the
// level's opening shot and its fade are over: the view a player fights in.
BENCHMARK_CAPTURE(drawnFrame, level1_day, "1", 20.0, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawnFrame, level14_dusk, "14", 9.0, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawnFrame, level36_night, "36", 9.0, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawnFrame, level36_night_fight, "36", 9.0, true)->UseManualTime()->Unit(benchmark::kMillisecond);
// The same night with the safe house's beacon in view, its light rising over the street.
BENCHMARK_CAPTURE(drawnFrame, level36_night_beacon, "36", 9.0, false, "1280x720", "Gameplay", true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A tall phone's 1080x2400, once the level's opening fade is over: the scene at its reduced
// scale, the interface at full size.
BENCHMARK_CAPTURE(drawnFrame, level2_day_1080x2400, "2", 8.0, false, "1080x2400")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The same street under the opening fade's veil.
BENCHMARK_CAPTURE(drawnFrame, level2_day_fade_1080x2400, "2", 8.0, false, "1080x2400", "Gameplay", false, 0.35f)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawnFrame, level36_night_fight_1080x2400, "36", 8.0, true, "1080x2400")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The main menu over the city, in both of its shapes.
BENCHMARK_CAPTURE(drawnFrame, menu, "1", 2.5, false, "1280x720", "MenuScene")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawnFrame, menu_1080x2400, "1", 2.5, false, "1080x2400", "MenuScene")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
