/*
 * Gives scenario scripts two commands, one that reports how the level stands and one that plays it
 * on. Both answer through the same JSON builder, so a script reads either in the same way. Frames
 * run at the fixed frame time given when the commands were added.
 */
#include "app/level_commands.h"

#include "app/level_outcome.h"
#include "engine/runtime/engine.h"
#include "engine/scripting/script_fields.h"
#include "engine/scripting/script_runner.h"
#include "game/front_end/level_system.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/gameplay/level.h"
#include "game/saved_state/game_state.h"

namespace cb {
namespace {

using Json = ScriptRunner::Json;

// These words are part of the answer scripts read; outcomeName has its own wording for people.
const char* stateName(LevelOutcome::State state) {
  switch (state) {
    case LevelOutcome::State::Won: return "won";
    case LevelOutcome::State::Lost: return "lost";
    case LevelOutcome::State::Playing: break;
  }
  return "playing";
}

Json outcomeJson(Engine& engine, const LevelOutcome& o) {
  // Stays 0 when there is no director or no level record.
  int timer = 0;
  if (GameplayHandler* director = gameState(engine).gameplayHandler.get()) {
    if (const Level* record = director->currentLevel()) timer = record->Timer;
  }
  return Json{{"state", stateName(o.state)}, {"level", gameState(engine).Level_No}, {"timer", timer},
              {"clockLeft", o.clockLeft},    {"defeated", o.defeated},        {"total", o.total},
              {"heroFell", o.heroFell}};
}

}  // namespace

void addLevelCommands(ScriptRunner& runner, Engine& engine, double frameTime) {
  runner.addCommand("outcome", [&engine](const Json&) { return outcomeJson(engine, readLevelOutcome(engine)); });
  runner.addCommand("play", [&engine, frameTime](const Json& cmd) {
    const double limit = needNumber(cmd, "limit");
    // Zero is allowed: it answers at once, without running a frame.
    if (limit < 0) failScript("\"limit\" must not be negative");
    // As many frames as "frames" may run; past that the clock would stop advancing.
    if (limit / frameTime >= 9.2e18) failScript("\"limit\" is out of range");
    // Game time, whereas the limit counts unscaled time, so "seconds" can differ from the time
    // waited.
    const double start = engine.time().time();
    Json j = outcomeJson(engine, playUntilDecided(engine, [frameTime] { return frameTime; }, limit));
    j["seconds"] = engine.time().time() - start;
    return j;
  });
}

std::string levelCommandsUsage() {
  return R"(  {"cmd":"outcome"}                how the level stands: "state" playing, won or lost, its clock, its count
  {"cmd":"play","limit":300}       plays until the level is won or lost (at most "limit" seconds)
)";
}

}  // namespace cb
