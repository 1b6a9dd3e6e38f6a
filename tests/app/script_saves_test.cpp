// A script's pref.set answers as the store did: a write that was not saved is a failed
// command, so a driver never counts on a value the next run will not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "engine/prefs/open_preference_store.h"
#include "engine/scripting/script_runner.h"
#include "tests/engine/prefs/prefs_test_support.h"
#include "tests/engine/prefs/raw_database.h"

namespace cb::test {
namespace {

using Json = nlohmann::json;

class ScriptSaves : public PrefsTest {
 protected:
  Json run(ScriptRunner& runner, const std::string& line) { return Json::parse(runner.runLine(line)); }
};

TEST_F(ScriptSaves, WriteThatFailsAnswersNotOkAndGoesToDiskWithTheNextOne) {
  Engine engine(openPreferenceStore(folder.path()), 3);
  ScriptRunner runner(engine, 1.0 / 60.0);
  ASSERT_EQ(run(runner, R"({"cmd":"pref.set","key":"level","int":1})")["ok"], true);
  const std::string replay(1 << 20, 'r');
  {
    const auto used = std::max(sizeOr0(folder / "prefs.db"), sizeOr0(folder / "prefs.db-wal"));
    FileSizeLimit full(used + 8192);
    ASSERT_TRUE(full.active());
    const Json answer = run(runner, R"({"cmd":"pref.set","key":"Replay","string":")" + replay + R"("})");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer.value("error", "").find("could not save \"Replay\""), std::string::npos) << answer.dump();
  }
  // The run still has it; the next write takes it to the disk.
  EXPECT_EQ(run(runner, R"({"cmd":"pref.get","key":"Replay"})")["string"], replay);
  EXPECT_EQ(run(runner, R"({"cmd":"pref.set","key":"TotalCash","int":1000})")["ok"], true);
  RawDatabase raw(folder / "prefs.db");
  EXPECT_EQ(raw.queryText("SELECT length(value) FROM prefs WHERE key = 'Replay'"), std::to_string(replay.size()));
  EXPECT_EQ(raw.queryText("SELECT value FROM prefs WHERE key = 'TotalCash'"), "1000");
}

TEST_F(ScriptSaves, SecondCopyAnswersEveryWriteNotSaved) {
  auto first = openPreferenceStore(folder.path());
  ASSERT_TRUE(first->setInt("TotalCash", 1000));
  Engine engine(openPreferenceStore(folder.path()), 3);
  ScriptRunner runner(engine, 1.0 / 60.0);
  EXPECT_EQ(run(runner, R"({"cmd":"pref.get","key":"TotalCash"})")["int"], 1000);
  const Json answer = run(runner, R"({"cmd":"pref.set","key":"TotalCash","int":2000})");
  EXPECT_EQ(answer["ok"], false);
  EXPECT_NE(answer.value("error", "").find("another copy of the game"), std::string::npos) << answer.dump();
  EXPECT_EQ(run(runner, R"({"cmd":"pref.get","key":"TotalCash"})")["int"], 2000);
  EXPECT_EQ(first->getInt("TotalCash"), 1000);
}

}  // namespace
}  // namespace cb::test
