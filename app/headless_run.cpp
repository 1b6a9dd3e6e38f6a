#include "app/headless_run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/game_boot.h"
#include "app/options.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/advertising_service.h"
#include "engine/prefs/preference_store.h"
#include "engine/scripting/ads_commands.h"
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

namespace cb {
namespace {

const char* modeName(LevelMode mode) {
  switch (mode) {
    case LevelMode::StreetFight: return "street fight";
    case LevelMode::Monster: return "monster";
    case LevelMode::Escape: return "escape";
    case LevelMode::Mixed: return "mixed mission";
  }
  return "?";
}

std::string point(const Vec3& p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return buf;
}

void printSetUp(Engine& engine, std::ostream& out) {
  const int levelNo = LevelSystem::Level_No;
  const int hero = engine.prefs().getInt(PrefKeys::SelectedPlayer, 0);
  out << "level " << levelNo << " (mode " << static_cast<int>(levelModeFor(levelNo)) << ", "
      << modeName(levelModeFor(levelNo)) << "), hero " << hero << " (" << heroName(hero) << ")\n";
  GameplayHandler* director = GameplayHandler::instance.get();
  if (!director) {
    out << "no level director in the scene\n";
    return;
  }
  if (const Level* record = director->currentLevel()) {
    out << "timer: " << record->Timer << " s\n";
    if (record->SafePlace) out << "safe place at " << point(record->SafePlace->transform().position()) << "\n";
  }
  if (GameObject* h = director->chosenHero(); h && h->activeSelf()) {
    out << "hero " << h->name() << " at " << point(h->transform().position()) << "\n";
  }
  const auto enemies = engine.world().findAllWithTag("Enemy");
  out << "enemies spawned: " << enemies.size() << ", counted towards the win: " << Constants::totalEnemies << "\n";
  int n = 0;
  for (ObjectRef e : enemies) {
    GameObject* o = e.get();
    if (!o) continue;
    const auto* health = o->getComponent<HealthController>();
    out << "  " << ++n << ". " << o->name() << " at " << point(o->transform().position());
    if (health) out << ", health " << health->power;
    out << "\n";
  }
}

int runScript(const Options& options, Engine& engine, std::ostream& out, std::ostream& err) {
  ScriptRunner runner(engine, options.dt);
  addAdvertisingCommands(runner, advertising());
  addInterfaceCommands(runner);
  runner.addCommand("audio", [](const ScriptRunner::Json&) { return ScriptRunner::Json{{"paused", Audio::paused()}}; });
  int failed = 0;
  if (*options.script == "-") {
    failed = runner.run(std::cin, out);
  } else {
    // A folder opens as a stream that reads nothing: it would pass as an empty script.
    std::error_code ec;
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
  if (failed > 0) {
    err << "citybrawl: " << failed << " script command(s) failed\n";
    return 1;
  }
  return 0;
}

}  // namespace

int runHeadless(const Options& options, std::ostream& out, std::ostream& err) {
  Log::setEchoLevel(options.verbose ? LogLevel::Debug : LogLevel::Warning);
  std::optional<std::filesystem::path> dataDir;
  if (options.dataDir) dataDir = std::filesystem::path(*options.dataDir);
  const std::uint64_t seed = options.seed.value_or(1);
  GameBoot boot(options, dataDir, seed);
  Engine& engine = boot.engine();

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

  std::int64_t frames = 0;
  if (options.frames) {
    frames = *options.frames;
  } else {
    const double seconds = options.seconds.value_or(5.0);
    frames = static_cast<std::int64_t>(seconds / options.dt + 0.5);
  }
  // --frames counts the frames after the set-up frame, which the line above already reported.
  const std::int64_t setUpFrames = engine.time().frameCount();
  engine.runFrames(frames, options.dt);
  const std::int64_t ran = engine.time().frameCount() - setUpFrames;
  out << "ran " << ran << (ran == 1 ? " frame" : " frames") << " after set-up: " << engine.time().time() << " s of game time, "
      << engine.world().findAllWithTag("Enemy").size() << " enemies in the scene, " << Constants::enemiesKilled
      << " of " << Constants::totalEnemies << " defeated; scene " << engine.scenes().activeScene() << "\n";
  return 0;
}

}  // namespace cb
