// Where the store lives, and that the game always gets a working store even when nothing
// can be saved.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/open_preference_store.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace cb::test {
namespace {

// Sets (or unsets) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

struct DataDirCase {
  const char* name;
  std::optional<std::string> xdgDataHome;
  std::optional<std::string> home;
  std::string expected;
};

TEST(DefaultDataDir, FollowsXdgThenHome) {
  const std::vector<DataDirCase> cases = {
      {"xdg set", "/srv/data", "/home/ada", "/srv/data/citybrawl"},
      {"xdg empty", "", "/home/ada", "/home/ada/.local/share/citybrawl"},
      {"xdg unset", std::nullopt, "/home/ada", "/home/ada/.local/share/citybrawl"},
      {"xdg relative is ignored", "data", "/home/ada", "/home/ada/.local/share/citybrawl"},
  };
  for (const auto& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(defaultDataDir(), std::filesystem::path(c.expected)) << c.name;
  }
}

TEST_F(PrefsTest, MakesMissingFoldersAndTheFile) {
  const auto dir = folder / "deep/er/citybrawl";
  auto prefs = openPreferenceStore(dir);
  ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(prefs.get()), nullptr) << logText();
  prefs->setInt("Level", 2);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "prefs.db"));
  EXPECT_TRUE(problemLines().empty()) << logText();
}

struct BlockedCase {
  const char* name;
  std::function<std::filesystem::path(const TempFolder&)> block;  // returns the data folder to open
  const char* blocker;                                            // what must still be there untouched
};

// Each of these stops SQLite from being used at all; the game must still run, on memory.
TEST_F(PrefsTest, FallsBackToMemoryWhenNothingCanBeSaved) {
  const std::vector<BlockedCase> cases = {
      {"data folder is a file",
       [](const TempFolder& f) {
         writeBytes(f / "notafolder", "x");
         return f / "notafolder";
       },
       "notafolder"},
      {"parent of the data folder is a file",
       [](const TempFolder& f) {
         writeBytes(f / "file", "x");
         return f / "file" / "citybrawl";
       },
       "file"},
      {"store file is a folder",
       [](const TempFolder& f) {
         std::filesystem::create_directories(f / "data" / "prefs.db" / "inside");
         return f / "data";
       },
       "data/prefs.db/inside"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder scratch;
    readLogFromHere();
    const auto dir = c.block(scratch);
    auto prefs = openPreferenceStore(dir);
    ASSERT_NE(dynamic_cast<MemoryPreferenceStore*>(prefs.get()), nullptr) << logText();
    // The run keeps the value, and is told it was not saved.
    EXPECT_FALSE(prefs->setInt("Level", 3));
    EXPECT_EQ(prefs->getInt("Level"), 3);
    EXPECT_NE(prefs->savingProblem().find("saving is off"), std::string::npos) << prefs->savingProblem();
    const auto problems = problemLines();
    ASSERT_EQ(problems.size(), 1u) << logText();
    EXPECT_NE(problems[0].find("cannot be saved"), std::string::npos) << problems[0];
    EXPECT_TRUE(std::filesystem::exists(scratch / c.blocker));
    EXPECT_TRUE(filesStartingWith(dir, "prefs.db.damaged-").empty());
  }
}

}  // namespace
}  // namespace cb::test
