// Cold start to the first drawn frame, budget 0.3 s beyond the designed waits: the window and
// its GL context (offscreen), the renderer's shaders, the game's boot, the first scene's
// load and the first frame drawn and finished. Each iteration starts from nothing, on a fresh
// install; what the process's loader does before main is not in it. `wholeProcess` starts
// the game itself, offscreen, and times it from the start to its exit after one drawn frame:
// the loader, the GL libraries and the teardown too.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>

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

extern "C" char** environ;

void wholeProcess(benchmark::State& state, const char* what, const char* value) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const std::filesystem::path dataDir = std::string(CB_BENCH_DATA_DIR) + "_process";
  const std::string dir = dataDir.string();
  const std::string program = CB_GAME_PROGRAM;
  std::vector<std::string> words = {program, what, value, "--frames", "1", "--seed", "1", "--mute", "--data-dir", dir};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  double cpu = 0.0;
  for (auto _ : state) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("the game could not be started");
      break;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    cpu += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not exit cleanly");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&quiet);
  // The process's CPU time, all its threads: steadier than wall time on a loaded machine.
  state.counters["process_cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(wholeProcess, splash, "--scene", "SplashScene")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK_CAPTURE(wholeProcess, level36, "--level", "36")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
