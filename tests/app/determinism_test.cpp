// The same seed and the same input give the same run, frame by frame; a different input
// gives a different one. Both runs drive a real level through the script commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/scripting/autopilot_commands.h"
#include "engine/scripting/script_runner.h"
#include "engine/scripting/ui_commands.h"
#include "game/game_setup.h"

namespace cb::test {
namespace {

using Json = nlohmann::json;

constexpr int kFrames = 420;

// What the player does, by frame: a command run just before that frame.
struct Inputs {
  std::vector<std::pair<int, std::string>> at;
};

Inputs playerInputs() {
  return {{
      {20, R"({"cmd":"input","axis":"Vertical","value":1})"},
      {40, R"({"cmd":"input","axis":"Horizontal","value":0.5})"},
      {60, R"({"cmd":"input","button":"Punch","down":true})"},
      {61, R"({"cmd":"input","button":"Punch","down":false})"},
      {90, R"({"cmd":"input","axis":"Vertical","value":0})"},
      {120, R"({"cmd":"autopilot","on":true})"},
      {300, R"({"cmd":"autopilot","on":false})"},
      {330, R"({"cmd":"input","button":"Jump","down":true})"},
      {331, R"({"cmd":"input","button":"Jump","down":false})"},
  }};
}

// The hash of the world after every frame of one run of level 2.
std::vector<std::string> run(std::uint64_t seed, const Inputs& inputs) {
  Engine engine(std::make_unique<MemoryPreferenceStore>(), seed);
  engine.addEndOfFrameHook([&input = Input::of(engine)] { input.endFrame(); });
  setUpGame(engine);
  ScriptRunner runner(engine, 1.0 / 60.0);
  addInterfaceCommands(runner);
  addAutopilotCommands(runner, engine);
  addHashCommands(runner, engine);
  auto line = [&runner](const std::string& cmd) {
    const Json reply = Json::parse(runner.runLine(cmd));
    EXPECT_EQ(reply["ok"], true) << cmd << " -> " << reply.dump();
    return reply;
  };
  line(R"({"cmd":"static.set","name":"LevelSystem.Level_No","int":2})");
  line(R"({"cmd":"load","scene":"Gameplay"})");
  std::vector<std::string> hashes;
  std::size_t next = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    while (next < inputs.at.size() && inputs.at[next].first == frame) line(inputs.at[next++].second);
    line(R"({"cmd":"frames","n":1})");
    hashes.push_back(line(R"({"cmd":"hash"})")["hash"].get<std::string>());
  }
  return hashes;
}

class Determinism : public ::testing::Test {
 protected:
  Determinism() { Log::setEcho(false); }
};

TEST_F(Determinism, TheSameSeedAndInputsRepeatTheRunFrameByFrame) {
  const std::vector<std::string> first = run(11, playerInputs());
  const std::vector<std::string> second = run(11, playerInputs());
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "the runs part at frame " << i;
  // And the world did change as it played.
  EXPECT_NE(first.front(), first.back());
}

// The run with one input changed: the same as the first up to that frame, and not after.
void expectPartsAt(int frame, const std::string& command) {
  const std::vector<std::string> base = run(11, playerInputs());
  Inputs changed = playerInputs();
  bool replaced = false;
  for (auto& [at, cmd] : changed.at) {
    if (at == frame) {
      cmd = command;
      replaced = true;
    }
  }
  if (!replaced) changed.at.push_back({frame, command});
  std::stable_sort(changed.at.begin(), changed.at.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const std::vector<std::string> other = run(11, changed);
  for (int i = 0; i < frame; ++i) ASSERT_EQ(other[i], base[i]) << "before the change, frame " << i;
  bool parted = false;
  for (int i = frame; i < kFrames && !parted; ++i) parted = other[i] != base[i];
  EXPECT_TRUE(parted);
}

TEST_F(Determinism, ATapOnPauseGivesADifferentRunFromThatFrameOn) {
  // The level is held from this frame on.
  expectPartsAt(200, R"({"cmd":"press","object":"VUICanvas/GameScreen/PauseButton"})");
}

TEST_F(Determinism, TheStickTheOtherWayGivesADifferentRunFromThatFrameOn) {
  expectPartsAt(40, R"({"cmd":"input","axis":"Horizontal","value":-0.5})");
}

TEST_F(Determinism, AnotherSeedGivesAnotherRun) {
  // The seed reaches the world: the random source is part of its state.
  EXPECT_NE(run(11, playerInputs()).back(), run(12, playerInputs()).back());
}

TEST_F(Determinism, TheScriptCommandsAnswerWithTheirStateAndRefuseWhatTheyCannotTake) {
  Engine engine(std::make_unique<MemoryPreferenceStore>(), 3);
  setUpGame(engine);
  ScriptRunner runner(engine, 1.0 / 60.0);
  addAutopilotCommands(runner, engine);
  addHashCommands(runner, engine);
  auto line = [&runner](const std::string& cmd) { return Json::parse(runner.runLine(cmd)); };
  line(R"({"cmd":"static.set","name":"LevelSystem.Level_No","int":1})");
  line(R"({"cmd":"load","scene":"Gameplay"})");
  EXPECT_EQ(line(R"({"cmd":"autopilot"})")["on"], false);
  const Json on = line(R"({"cmd":"autopilot","on":true})");
  EXPECT_EQ(on["on"], true);
  line(R"({"cmd":"frames","n":2})");
  const Json playing = line(R"({"cmd":"autopilot"})");
  EXPECT_TRUE(playing["target"].is_array()) << playing.dump();  // the nearest enemy
  EXPECT_EQ(playing["stick"].size(), 2u);
  EXPECT_EQ(line(R"({"cmd":"autopilot","on":false})")["on"], false);
  const Json bad = line(R"({"cmd":"autopilot","on":"yes"})");
  EXPECT_EQ(bad["ok"], false);
  EXPECT_NE(bad["error"].get<std::string>().find("true or false"), std::string::npos);

  const Json h = line(R"({"cmd":"hash","objects":true})");
  EXPECT_EQ(h["hash"].get<std::string>().size(), 16u);
  EXPECT_GT(h["objects"].get<int>(), 10);
  ASSERT_TRUE(h["tops"].is_array());
  EXPECT_EQ(line(R"({"cmd":"hash"})")["hash"], h["hash"]);  // asking twice changes nothing
  EXPECT_EQ(line(R"({"cmd":"hash","objects":1})")["ok"], false);
}

}  // namespace
}  // namespace cb::test
