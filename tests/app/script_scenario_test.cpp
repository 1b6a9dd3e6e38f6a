// Scenario scripts run end to end through the same runner the executable uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/scripting/script_runner.h"
#include "engine/scripting/ui_commands.h"
#include "game/front_end/level_system.h"
#include "game/game_setup.h"
#include "game/gameplay/level_data.h"
#include "game/saved_state/game_state.h"

namespace cb::test {
namespace {

using Json = nlohmann::json;

// Holds a game set up with empty in-memory preferences and a runner stepping at 1/60 s. Tests
// either send one line and read its parsed reply, or feed a whole stream through the runner.
class ScriptScenario : public ::testing::Test {
 protected:
  ScriptScenario() : engine(std::make_unique<MemoryPreferenceStore>(), 3), runner(engine, 1.0 / 60.0) {
    Log::setEcho(false);
    setUpGame(engine);
  }
  Json run(const std::string& line) { return Json::parse(runner.runLine(line)); }

  Engine engine;
  ScriptRunner runner;
};

TEST_F(ScriptScenario, Level2SetUpFromTheShippedScript) {
  std::ifstream file(std::string(CITYBRAWL_SOURCE_DIR) + "/tests/scenarios/level2_setup.jsonl");
  ASSERT_TRUE(file);
  std::ostringstream out;
  // The runner returns how many commands failed, so 0 means that every line in the script was
  // answered with ok.
  EXPECT_EQ(runner.run(file, out), 0) << out.str();
  std::vector<Json> replies;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) replies.push_back(Json::parse(line));
  // There is one reply for each command, in script order, so the indexes below are positions among
  // the script's commands. Adding or removing a command there shifts them.
  ASSERT_EQ(replies.size(), 10u);
  const auto records = loadLevelRecords(Resources());
  EXPECT_EQ(replies[4]["scene"], "Gameplay");
  // The records count from 0, so level 2 is records[1]. The expected number comes from the level
  // data and follows it if the level's enemies change.
  EXPECT_EQ(replies[5]["int"], static_cast<int>(records[1].enemyPos.size()));
  EXPECT_EQ(replies[6]["bool"], false);
  EXPECT_EQ(replies[7]["int"], 7);  // the level controller leaves an existing frontier alone
  EXPECT_EQ(replies[8]["value"]["active"], true);
  EXPECT_EQ(replies[9]["count"], 1);
}

// Each line fails for a different reason, and the reply must name that reason. The value
// 4294967296 is 2 to the power 32, one more than even an unsigned 32-bit number can hold.
TEST_F(ScriptScenario, FailuresAnswerWithAReasonAndTheRunCountsThem) {
  struct Case {
    const char* line;
    const char* errorContains;
  };
  const Case cases[] = {
      {"not json", "not a JSON command"},
      {R"({"cmd":"fly"})", "unknown command"},
      {R"({"key":"level"})", "missing field \"cmd\""},
      {R"({"cmd":"pref.set","key":"level","int":"2"})", "must be an integer"},
      {R"({"cmd":"pref.set","key":"level","int":4294967296})", "outside 32 bits"},
      {R"({"cmd":"static.set","name":"Nope.x","int":1})", "no static"},
      {R"({"cmd":"static.set","name":"LevelSystem.Level_No","string":"two"})", "does not fit"},
      {R"({"cmd":"load","scene":"Moon"})", "no such scene"},
      {R"({"cmd":"call","component":"GameSystem","op":"Nope"})", "no live GameSystem"},
      {R"({"cmd":"press","object":"Nowhere/Button"})", "no object"},
      {R"({"cmd":"key","name":"home"})", "unknown key"},
      {R"({"cmd":"frames","n":-1})", "must not be negative"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Json r = run(c.line);
    EXPECT_EQ(r["ok"], false);
    EXPECT_NE(r["error"].get<std::string>().find(c.errorContains), std::string::npos) << r.dump();
  }
  // Two cases tried to write this key; a refused write must leave no trace.
  EXPECT_FALSE(engine.prefs().hasKey("level"));
  // Four lines but only two commands, as the comment and the blank line are skipped. "fly" is the
  // one failure, so the run returns 1.
  std::istringstream in("{\"cmd\":\"scene\"}\n# a comment\n\n{\"cmd\":\"fly\"}\n");
  std::ostringstream out;
  EXPECT_EQ(runner.run(in, out), 1);
}

// Hostile lines: each is answered on its own line (valid UTF-8, bad bytes replaced) and
// the script goes on to the next; no number is ever cast out of range.
TEST_F(ScriptScenario, HostileLinesAreAnsweredAndTheScriptGoesOn) {
  // Balanced brackets, so depth is the only thing wrong with them. They are tried both as a whole
  // line and inside a command's arguments.
  const std::string deep = std::string(40000, '[') + std::string(40000, ']');
  engine.prefs().setString("Name", "caf\xff");  // a stored string with a bad byte
  // Kept to show at the end that the refused static.set lines left the level alone.
  const int levelBefore = gameState(engine).Level_No;
  // The line is a std::string because some cases are joined together from parts at run time.
  struct Case {
    std::string line;
    bool ok;
    const char* replyContains;
  };
  // The limits differ by case: 1e400 does not fit a double, so parsing fails, while 1e300 parses
  // and is refused by the command. 3e9 is an ordinary double but lies above 2147483647, the
  // largest 32-bit int. The good lines come last, which shows that the runner still works after
  // all the bad ones.
  const Case cases[] = {
      {R"({"cmd":"frames","n":1e19})", false, "\"n\" is out of range"},
      {R"({"cmd":"frames","n":18446744073709551615})", false, "\"n\" is out of range"},
      {R"({"cmd":"frames","n":2.5})", false, "must be a whole number"},
      {R"({"cmd":"seconds","t":1e300})", false, "\"t\" is out of range"},
      {R"({"cmd":"load","index":1e20})", false, "\"index\" is out of range"},
      {R"({"cmd":"input","axis":"Horizontal","value":1e300})", false, "\"value\" is out of range"},
      {R"({"cmd":"input","axis":"Horizontal","value":1e400})", false, "number overflow"},
      {R"({"cmd":"pref.set","key":"level","int":18446744073709551615})", false, "outside 32 bits"},
      {R"({"cmd":"static.set","name":"LevelSystem.Level_No","int":18446744073709551615})", false, "out of range"},
      {R"({"cmd":"static.set","name":"LevelSystem.Level_No","float":1e300})", false, "does not fit"},
      {R"({"cmd":"static.set","name":"LevelSystem.Level_No","float":3e9})", false, "does not fit"},
      {R"({"cmd":"call","component":"GameSystem","op":"x","args":[)" + deep + "]}", false, "at most 64 levels"},
      {deep, false, "at most 64 levels"},
      {"{\"cmd\":\"log\",\"contains\":\"\xff\"}", false, "ill-formed UTF-8"},
      {R"({"cmd":"pref.get","key":"Name"})", true, "caf\xEF\xBF\xBD"},
      {R"({"cmd":"frames","n":1,"expect":{"ok":true,"frame":1}})", true, "\"frame\":1"},
  };
  std::string script;
  // No case has a line break inside it, so reply number i belongs to case number i.
  for (const auto& c : cases) script += c.line + "\n";
  std::istringstream in(script);
  std::ostringstream out;
  int failed = 0;
  // Fourteen of the sixteen cases are meant to fail, and the runner's own count must agree.
  for (const auto& c : cases) failed += c.ok ? 0 : 1;
  EXPECT_EQ(runner.run(in, out), failed);

  std::istringstream lines(out.str());
  std::size_t i = 0;
  for (std::string reply; std::getline(lines, reply); ++i) {
    // Fatal, because a surplus reply would make the next lines read past the end of the table.
    ASSERT_LT(i, std::size(cases)) << reply;
    // Cut to 80 characters, since the nested cases are over 80,000 long and would swamp a failure
    // message.
    SCOPED_TRACE(cases[i].line.substr(0, 80));
    Json r = Json::parse(reply);  // throws on bad UTF-8 too
    EXPECT_EQ(r["ok"], cases[i].ok) << reply;
    // The error is searched after parsing, where its quotes are plain; in the raw reply they are
    // escaped and "n" would not be found. A good reply is searched raw, which shows the
    // replacement bytes EF BF BD as they were sent.
    const std::string text = r.contains("error") ? r["error"].get<std::string>() : reply;
    EXPECT_NE(text.find(cases[i].replyContains), std::string::npos) << reply;
  }
  // The loop ends when the replies do, so only this check notices a missing one.
  EXPECT_EQ(i, std::size(cases));
  EXPECT_FALSE(engine.prefs().hasKey("level"));
  EXPECT_EQ(gameState(engine).Level_No, levelBefore);
}

// Layouts divide by the screen's size: taps and focus moves alike refuse a screen without one.
TEST_F(ScriptScenario, TapsAndKeysRefuseAScreenWithNoSize) {
  // The fixture does not add these commands, so the test does so before its first line.
  addInterfaceCommands(runner);
  ASSERT_EQ(run(R"({"cmd":"load","scene":"MenuScene"})")["ok"], true);
  // One bad side is enough for a refusal, whether zero or negative, even when the other side is
  // left out.
  const char* lines[] = {
      R"({"cmd":"tap","x":1,"y":1,"width":0})",
      R"({"cmd":"key","name":"down","width":0,"height":0})",
      R"({"cmd":"key","name":"enter","width":-5})",
      R"({"cmd":"key","name":"back","height":0})",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    Json r = run(line);
    EXPECT_EQ(r["ok"], false) << r.dump();
    EXPECT_EQ(r["error"], "the screen size must be positive");
  }
  // With no size given the same key is accepted, so the refusals above come from the size and not
  // from the key or the scene.
  EXPECT_EQ(run(R"({"cmd":"key","name":"down"})")["ok"], true);
}

// A program driving the runner through a pipe waits for each answer before it sends the
// next line, so every answer is flushed when written, not when the buffer fills.
TEST_F(ScriptScenario, EveryAnswerIsFlushedAsItIsWritten) {
  // Flushing a stream calls sync on its buffer, so each entry is all the text written up to that
  // flush. Returning 0 reports success; -1 would put the stream in a bad state.
  struct FlushCounter : std::stringbuf {
    std::vector<std::string> seenAtFlush;
    int sync() override {
      seenAtFlush.push_back(str());
      return 0;
    }
  };
  FlushCounter buffer;
  std::ostream out(&buffer);
  std::istringstream in("{\"cmd\":\"scene\"}\n# skipped\n{\"cmd\":\"fly\"}\n{\"cmd\":\"time\"}\n");
  runner.run(in, out);
  // Three commands give three flushes, as the comment line gets no answer. Fatal, because the loop
  // reads entries 0 to 2.
  ASSERT_EQ(buffer.seenAtFlush.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Flush i must already hold i + 1 complete lines: 1, 2, then 3. A flush made before the line
    // break would come up one short and leave a driver that reads by line waiting.
    EXPECT_EQ(std::count(buffer.seenAtFlush[i].begin(), buffer.seenAtFlush[i].end(), '\n'),
              static_cast<std::ptrdiff_t>(i + 1));
  }
}

TEST_F(ScriptScenario, PrefsAndStaticsRoundTrip) {
  // A key that was never written is reported as missing, so a driver can tell it from a stored 0
  // or empty string.
  EXPECT_EQ(run(R"({"cmd":"pref.get","key":"level"})")["missing"], true);
  run(R"({"cmd":"pref.set","key":"level","int":2})");
  run(R"({"cmd":"pref.set","key":"DailyReward","string":"false"})");
  EXPECT_EQ(run(R"({"cmd":"pref.get","key":"level"})")["int"], 2);
  EXPECT_EQ(run(R"({"cmd":"pref.get","key":"DailyReward"})")["string"], "false");
  Json table = run(R"({"cmd":"prefs"})")["prefs"];
  // The whole table is compared, which also shows that setting up the game wrote no preferences of
  // its own.
  EXPECT_EQ(table, Json({{"DailyReward", "false"}, {"level", 2}}));
  run(R"({"cmd":"static.set","name":"LevelSystem.Level_No","int":3})");
  EXPECT_EQ(run(R"({"cmd":"static.get","name":"LevelSystem.Level_No"})")["int"], 3);
}

TEST_F(ScriptScenario, ExpectationsCompareOnlyTheFieldsTheyName) {
  run(R"({"cmd":"pref.set","key":"level","int":2})");
  // The reply also has an "ok" field that the expectation does not name, and that does not count
  // against it.
  EXPECT_EQ(run(R"({"cmd":"pref.get","key":"level","expect":{"int":2}})")["ok"], true);
  // The read itself works, but an expectation that is not met turns the answer into a failure that
  // quotes what was expected.
  Json bad = run(R"({"cmd":"pref.get","key":"level","expect":{"int":3}})");
  EXPECT_EQ(bad["ok"], false);
  EXPECT_NE(bad["error"].get<std::string>().find("expected {\"int\":3}"), std::string::npos);
  EXPECT_EQ(run(R"({"cmd":"time","expect":{"timeScale":1}})")["ok"], true);
  EXPECT_EQ(run(R"({"cmd":"pref.get","key":"level","expect":{"missing":true}})")["ok"], false);
}

}  // namespace
}  // namespace cb::test
