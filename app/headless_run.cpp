/*
 * Runs the game with no window and turns what happened into printed lines and an exit code. A
 * replay is taken first and boots from its recording's header; a script comes next and loads its
 * own scenes; otherwise the start scene is loaded, one set-up frame runs and its state is printed.
 * That last kind of run plays either until the level is decided or for a counted number of frames,
 * then closes the recording if there is one. Exit code 2 means the run could not be started as
 * asked, 1 that it ran but something in it failed.
 */
#include "app/headless_run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <functional>
#include <random>
#include <sstream>

#include "app/game_boot.h"
#include "app/level_commands.h"
#include "app/level_outcome.h"
#include "app/options.h"
#include "app/replay.h"
#include "engine/audio/audio.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/advertising_service.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "engine/scripting/ads_commands.h"
#include "engine/scripting/autopilot_commands.h"
#include "engine/scripting/script_runner.h"
#include "engine/scripting/ui_commands.h"
#include "game/combat/health_controller.h"
#include "game/front_end/level_system.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/gameplay/level_data.h"
#include "game/saved_state/constants.h"
#include "game/saved_state/pref_keys.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/scene_names.h"
#include "game/services/services.h"
#include "game/saved_state/game_state.h"

namespace cb {
namespace {

// Level 1's story is typed out before the clock counts, and a won or lost level takes a
// few seconds to show its screen.
constexpr double kStoryAndEndSeconds = 90.0;

// Returns null when the game state holds no director, so the caller must test it before use.
GameplayHandler* director(Engine& engine) { return gameState(engine).gameplayHandler.get(); }

const char* modeName(LevelMode mode) {
  switch (mode) {
    case LevelMode::StreetFight: return "street fight";
    case LevelMode::Monster: return "monster";
    case LevelMode::Escape: return "escape";
    case LevelMode::Mixed: return "mixed mission";
  }
  // Reached by a value that matches no case above, so the caller still gets a string it can print.
  return "?";
}

std::string point(const Vec3& p) {
  char buf[96];
  // One decimal each: (1.26, 0, -3) prints as "(1.3, 0.0, -3.0)". snprintf stops at the buffer's
  // size, so enormous coordinates are cut short rather than written past it.
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return buf;
}

// Reads what the set-up frame left behind, so it must be called after that frame; called earlier,
// it would find no spawned enemies to list.
void printSetUp(Engine& engine, std::ostream& out) {
  const int levelNo = gameState(engine).Level_No;
  const int hero = engine.prefs().getInt(PrefKeys::SelectedPlayer, 0);
  out << "level " << levelNo << " (mode " << static_cast<int>(levelModeFor(levelNo)) << ", "
      << modeName(levelModeFor(levelNo)) << "), hero " << hero << " (" << heroName(hero) << ")\n";
  GameplayHandler* director = gameState(engine).gameplayHandler.get();
  if (!director) {
    out << "no level director in the scene\n";
    return;
  }
  if (const Level* record = director->currentLevel()) {
    out << "timer: " << record->Timer << " s\n";
    if (record->SafePlace) out << "safe place at " << point(record->SafePlace->transform().position()) << "\n";
  }
  // A hero that is missing or switched off gets no line.
  if (GameObject* h = director->chosenHero(); h && h->activeSelf()) {
    out << "hero " << h->name() << " at " << point(h->transform().position()) << "\n";
  }
  const auto enemies = engine.world().findAllWithTag("Enemy");
  // The two numbers have different sources, the tagged objects in the world and the game's own
  // counter, so they need not agree.
  out << "enemies spawned: " << enemies.size() << ", counted towards the win: " << gameState(engine).constants.totalEnemies << "\n";
  int n = 0;
  for (ObjectRef e : enemies) {
    GameObject* o = e.get();
    // Skipped before the number is taken, so the printed list stays numbered 1, 2, 3 without gaps.
    if (!o) continue;
    const auto* health = o->getComponent<HealthController>();
    out << "  " << ++n << ". " << o->name() << " at " << point(o->transform().position());
    if (health) out << ", health " << health->power;
    out << "\n";
  }
}

// Returns the process exit code: 0 when every command succeeded, 1 when some failed, 2 when the
// script could not be read. All commands are registered before the first line is read, since a
// script may use any of them from its start.
int runScript(const Options& options, Engine& engine, std::ostream& out, std::ostream& err) {
  ScriptRunner runner(engine, options.dt);
  addAdvertisingCommands(runner, AdvertisingService::of(engine), Platform::of(engine));
  addInterfaceCommands(runner);
  runner.addCommand("audio", [&engine](const ScriptRunner::Json&) {
    return ScriptRunner::Json{{"paused", Audio::of(engine).paused()}};
  });
  addAutopilotCommands(runner, engine);
  addHashCommands(runner, engine);
  addLevelCommands(runner, engine, options.dt);
  int failed = 0;
  if (*options.script == "-") {
    failed = runner.run(std::cin, out);
  } else {
    // A folder opens as a stream that reads nothing: it would pass as an empty script.
    std::error_code ec;
    // The form with an error code does not throw. For a path that does not exist it returns false,
    // and the failed open below reports the problem.
    if (std::filesystem::is_directory(*options.script, ec)) {
      err << "citybrawl: cannot read script " << *options.script << ": it is a folder\n";
      return 2;
    }
    std::ifstream file(*options.script);
    if (!file) {
      err << "citybrawl: cannot read script " << *options.script << "\n";
      return 2;
    }
    failed = runner.run(file, out);
  }
  // The count is printed but not returned: many systems keep only the low 8 bits of an exit
  // status, so 256 failures would look like success.
  if (failed > 0) {
    err << "citybrawl: " << failed << " script command(s) failed\n";
    return 1;
  }
  return 0;
}

// Plays until the level is won or lost (or `limit` seconds), then says how it went.
void playToTheEnd(Engine& engine, const std::function<double()>& frameTime, double limit, std::ostream& out) {
  // This is game time, while playUntilDecided measures its limit in unscaled time. A level held
  // still can therefore reach the limit with fewer seconds of play printed here.
  const double start = engine.time().time();
  const LevelOutcome outcome = playUntilDecided(engine, frameTime, limit);
  char played[64];
  std::snprintf(played, sizeof played, "%.1f", engine.time().time() - start);
  out << "autopilot: " << outcomeName(outcome.state) << " level " << gameState(engine).Level_No << " after " << played
      << " s of play";
  if (outcome.state == LevelOutcome::State::Won) {
    // The cast drops the fraction: 41.9 s left prints as 41.
    out << " (" << static_cast<int>(outcome.clockLeft) << " s left on the clock)";
  } else if (outcome.state == LevelOutcome::State::Lost) {
    out << (outcome.heroFell ? " (the hero fell)" : " (the time ran out)");
  }
  out << ", " << outcome.defeated << " of " << outcome.total << " enemies defeated\n";
}

}  // namespace

// A recording played back: its own seed, level, hero and frame time, its input, its length.
int runReplay(const Options& asked, std::ostream& out, std::ostream& err) {
  std::string error;
  // Read before the game boots, because the seed goes into the engine's constructor and the level
  // and hero into its set-up.
  const auto header = readReplayHeader(*asked.replay, error);
  if (!header) {
    err << "citybrawl: cannot replay " << *asked.replay << ": " << error << "\n";
    return 2;
  }
  // Works on a copy: the recording's values replace what the command line asked for, while
  // settings that are not in the header, such as the data folder, stay as given.
  Options options = asked;
  options.seed = header->seed;
  options.level = header->level;
  options.levelChosen = true;
  options.hero = header->hero;
  options.dt = header->dt;
  options.autopilot = false;  // the recording plays the hero now
  options.scene.reset();
  GameBoot boot(options, options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir) : std::nullopt,
                header->seed);
  Engine& engine = boot.engine();
  // The same steps as a recorded run takes: load the level, run one set-up frame at the fixed
  // frame time, and only then attach. Another frame here would shift all the recorded input
  // against the world.
  engine.scenes().loadNow(SceneNames::Gameplay);
  engine.frame(options.dt);
  const auto player = ReplayPlayer::start(engine, *options.replay, error);
  if (!player) {
    err << "citybrawl: cannot replay " << *options.replay << ": " << error << "\n";
    return 2;
  }
  // Frames are numbered from 1, the first after set-up. Each gets its recorded time rather than
  // options.dt, so a run made with --jitter is repeated too.
  for (std::int64_t f = 1; f <= player->frames(); ++f) engine.frame(player->frameTime(f));
  // Asked once the last frame has run; the answer decides between exit codes 0 and 1.
  const bool matched = player->checkFinal();
  out << "replay: level " << header->level << ", " << player->frames() << " frames, " << player->checkpointsMatched()
      << " of " << player->checkpoints() << " checkpoints give their recorded hash\n";
  if (!matched) {
    err << "citybrawl: the replay differs from its recording: " << player->firstMismatch() << "\n";
    return 1;
  }
  return 0;
}

int runHeadless(const Options& options, std::ostream& out, std::ostream& err) {
  // Set before the game boots, so the level applies to the boot's own log lines as well.
  Log::setEchoLevel(options.verbose ? LogLevel::Debug : LogLevel::Warning);
  // Comes before the script and the recorder, so with --replay those options have no effect.
  if (options.replay) return runReplay(options, out, err);
  std::optional<std::filesystem::path> dataDir;
  if (options.dataDir) dataDir = std::filesystem::path(*options.dataDir);
  // A fixed seed when none is given, so that two runs with the same options draw the same random
  // numbers.
  const std::uint64_t seed = options.seed.value_or(1);
  GameBoot boot(options, dataDir, seed);
  Engine& engine = boot.engine();

  // No scene is loaded and no frame run before the script starts; that is left to its commands.
  if (options.script) return runScript(options, engine, out, err);

  const std::string scene = boot.startScene(options, false);
  engine.scenes().loadNow(scene);
  engine.frame(options.dt);  // the set-up runs in the first frame's start steps
  out << "City Brawl headless run (seed " << seed << ", frame time " << options.dt << " s)\n";
  if (scene == SceneNames::Gameplay) {
    printSetUp(engine, out);
  } else {
    out << "scene " << scene << "\n";
  }

  // Frame times that vary the way a phone's do, from their own seeded source: the game's
  // random source is part of what a run must repeat.
  std::mt19937_64 jitterSource(seed ^ 0x9e3779b97f4a7c15ull);
  // With a frame time of 0.02 s and a jitter of 0.5, frames last from 0.01 to 0.03 s. parseOptions
  // admits no jitter above 0.5, which keeps each frame time above zero.
  std::uniform_real_distribution<double> spread(-options.jitter, options.jitter);
  const std::function<double()> frameTime = [&]() {
    return options.jitter > 0.0 ? options.dt * (1.0 + spread(jitterSource)) : options.dt;
  };

  // Started after the set-up frame, at the same point where runReplay attaches its player. It is
  // declared out here so that it lives through the whole run.
  std::shared_ptr<ReplayRecorder> recorder;
  if (options.record) {
    if (scene != SceneNames::Gameplay) {
      err << "citybrawl: --record records a level; scene " << scene << " is not one\n";
      return 2;
    }
    ReplayHeader header;
    header.seed = seed;
    // Level and hero are read back from the game, not from the options: without --hero the saved
    // choice is playing, and the replay must be given that same hero.
    header.level = gameState(engine).Level_No;
    header.hero = engine.prefs().getInt(PrefKeys::SelectedPlayer, 0);
    header.dt = options.dt;
    std::string error;
    recorder = ReplayRecorder::start(engine, *options.record, header, error);
    if (!recorder) {
      err << "citybrawl: " << error << "\n";
      return 2;
    }
  }
  // Gives the exit code for the end of the run, 0 when nothing was being recorded. Both ways out
  // of a finished run go through it, and the file is announced only once finish has succeeded.
  const auto finishRecording = [&]() {
    if (!recorder) return 0;
    std::string error;
    if (!recorder->finish(error)) {
      err << "citybrawl: " << error << "\n";
      return 1;
    }
    out << "recorded to " << *options.record << "\n";
    return 0;
  };

  // With the autopilot and no length given, the level plays to its end: its clock, with
  // room for the story before it and the screens after it.
  if (options.autopilot && scene == SceneNames::Gameplay && !options.frames && !options.seconds) {
    const Level* record = director(engine) ? director(engine)->currentLevel() : nullptr;
    // A 120 s level gets a limit of 120 + 90 = 210 s. Without a record or a positive timer, 180 s
    // stands in and the limit is 270 s.
    const double clock = record && record->Timer > 0 ? record->Timer : 180.0;
    playToTheEnd(engine, frameTime, clock + kStoryAndEndSeconds, out);
    return finishRecording();
  }

  std::int64_t frames = 0;
  // --frames wins over --seconds when both are given.
  if (options.frames) {
    frames = *options.frames;
  } else {
    const double seconds = options.seconds.value_or(kDefaultSeconds);
    // Adding a half rounds to the nearest frame, where the cast alone would cut: 0.3 / 0.1 comes
    // out just under 3 and would lose a frame. parseOptions has kept the quotient below 9.2e18, so
    // it fits in 64 bits.
    frames = static_cast<std::int64_t>(seconds / options.dt + 0.5);
  }
  // --frames counts the frames after the set-up frame, which the line above already reported.
  const std::int64_t setUpFrames = engine.time().frameCount();
  for (std::int64_t f = 0; f < frames; ++f) engine.frame(frameTime());
  // Reached when a length was given or the scene is not a level, so the outcome may well be "still
  // fighting".
  if (options.autopilot) {
    const LevelOutcome outcome = readLevelOutcome(engine);
    out << "autopilot: " << outcomeName(outcome.state) << ", " << outcome.defeated << " of " << outcome.total
        << " enemies defeated\n";
  }
  // Taken from the engine's own frame counter, so it reports what ran and not what was asked for.
  const std::int64_t ran = engine.time().frameCount() - setUpFrames;
  out << "ran " << ran << (ran == 1 ? " frame" : " frames") << " after set-up: " << engine.time().time() << " s of game time, "
      << engine.world().findAllWithTag("Enemy").size() << " enemies in the scene, " << gameState(engine).constants.enemiesKilled
      << " of " << gameState(engine).constants.totalEnemies << " defeated; scene " << engine.scenes().activeScene() << "\n";
  return finishRecording();
}

}  // namespace cb
