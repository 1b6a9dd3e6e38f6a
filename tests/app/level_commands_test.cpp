// The script commands that play whole levels, as the soak drives them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/level_commands.h"
#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/scripting/autopilot_commands.h"
#include "engine/scripting/script_runner.h"
#include "game/game_setup.h"

namespace cb::test {
namespace {

using Json = nlohmann::json;

// Drives a full game through script lines, with preferences in memory and seed 1, so each test
// starts from the same state. The runner and the level commands are given the same frame time.
class LevelCommands : public ::testing::Test {
 protected:
  LevelCommands() : engine(std::make_unique<MemoryPreferenceStore>(), 1), runner(engine, 1.0 / 60.0) {
    Log::setEcho(false);
    setUpGame(engine);
    addAutopilotCommands(runner, engine);
    addHashCommands(runner, engine);
    addLevelCommands(runner, engine, 1.0 / 60.0);
  }
  Json run(const std::string& line) { return Json::parse(runner.runLine(line)); }
  // The level number is set before the scene is loaded, so that the scene starts with it. The
  // function returns void because the fatal ASSERT macros need that.
  void loadLevel(int level) {
    ASSERT_EQ(run(R"({"cmd":"static.set","name":"LevelSystem.Level_No","int":)" + std::to_string(level) + "}")["ok"],
              true);
    ASSERT_EQ(run(R"({"cmd":"load","scene":"Gameplay"})")["ok"], true);
  }

  // Declared before the runner, which is built on it: members are made in this order and destroyed
  // in reverse.
  Engine engine;
  ScriptRunner runner;
};

// The autopilot has to be switched on before play, as nothing else here fights the two enemies.
// The limit of 600 s is well beyond the level's 180 s clock, so the level is decided before the
// command gives up.
TEST_F(LevelCommands, PlayRunsTheLevelToItsWinAndOutcomeReadsIt) {
  loadLevel(1);
  EXPECT_EQ(run(R"({"cmd":"outcome"})")["state"], "playing");
  ASSERT_EQ(run(R"({"cmd":"autopilot","on":true})")["ok"], true);
  const Json played = run(R"({"cmd":"play","limit":600})");
  ASSERT_EQ(played["ok"], true) << played.dump();
  EXPECT_EQ(played["state"], "won");
  EXPECT_EQ(played["level"], 1);
  EXPECT_EQ(played["timer"], 180);
  EXPECT_EQ(played["defeated"], 2);
  EXPECT_EQ(played["total"], 2);
  EXPECT_GT(played["clockLeft"].get<double>(), 0.0);
  EXPECT_LT(played["seconds"].get<double>(), 180.0);
  const Json after = run(R"({"cmd":"outcome"})");
  EXPECT_EQ(after["state"], "won");
  // The same reading as in the play reply: asking for the outcome does not run the clock on.
  EXPECT_EQ(after["clockLeft"], played["clockLeft"]);
}

// A level held still (paused, under an advert card) gets no further in game time: the limit
// is counted in real frames, so the command still comes back.
TEST_F(LevelCommands, PlayComesBackAtItsLimitWhenTheLevelStandsStill) {
  loadLevel(1);
  engine.time().setPlayHeld(true);
  // Two seconds at 1/60 s are 120 frames, and none of them adds to the game time reported below.
  const Json played = run(R"({"cmd":"play","limit":2})");
  ASSERT_EQ(played["ok"], true) << played.dump();
  EXPECT_EQ(played["state"], "playing");
  EXPECT_EQ(played["seconds"], 0.0);
  engine.time().setPlayHeld(false);
}

TEST_F(LevelCommands, SeedReseedsTheRandomSource) {
  EXPECT_EQ(run(R"({"cmd":"seed"})")["seed"], 1);
  // Moves the source off its start, so that seeding again with the same 1 has something to undo.
  // Without this draw the comparison below would pass even if the command did nothing.
  engine.random().next();
  EXPECT_EQ(run(R"({"cmd":"seed","value":1})")["seed"], 1);
  EXPECT_EQ(engine.random().next(), Random(1).next());  // back at the sequence's start
  EXPECT_EQ(run(R"({"cmd":"seed","value":25})")["seed"], 25);
  EXPECT_EQ(engine.random().seed(), 25u);
}

// A limit must be a number, not negative and small enough to count; a seed must be a whole number
// from 0 up.
TEST_F(LevelCommands, BadArgumentsAreRefusedWithAReason) {
  struct Case {
    const char* line;
    const char* errorContains;
  };
  const Case cases[] = {
      {R"({"cmd":"play"})", "limit"},
      {R"({"cmd":"play","limit":-1})", "must not be negative"},
      {R"({"cmd":"play","limit":1e300})", "out of range"},
      {R"({"cmd":"play","limit":"long"})", "limit"},
      {R"({"cmd":"seed","value":-1})", "value"},
      {R"({"cmd":"seed","value":1.5})", "value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Json r = run(c.line);
    EXPECT_EQ(r["ok"], false);
    EXPECT_NE(r["error"].get<std::string>().find(c.errorContains), std::string::npos) << r.dump();
  }
  // The source still has the fixture's seed, so a refused seed command changed nothing.
  EXPECT_EQ(engine.random().seed(), 1u);
}

}  // namespace
}  // namespace cb::test
