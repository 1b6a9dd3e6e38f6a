// The disk store's promises: what lands in the file, that a write is there once the call
// returns even if the process dies, and that a failed write costs nothing but that write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/open_preference_store.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "tests/engine/prefs/prefs_test_support.h"
#include "tests/engine/prefs/raw_database.h"

namespace cb::test {
namespace {

class SqliteStoreTest : public PrefsTest {
 protected:
  std::filesystem::path file() const { return folder / kPreferenceFileName; }

  std::unique_ptr<SqlitePreferenceStore> openStore() {
    SqliteOpenResult result = SqlitePreferenceStore::open(file());
    EXPECT_EQ(result.status, SqliteOpenStatus::Opened) << result.problem;
    return std::move(result.store);
  }
};

TEST_F(SqliteStoreTest, FileUsesWalAndKeepsIntegersAndTextApart) {
  {
    auto prefs = openStore();
    ASSERT_TRUE(prefs);
    prefs->setInt("Level", 4);
    prefs->setString("Digits", "12");
    prefs->setString("Name", "Ada");
  }
  RawDatabase raw(file());
  EXPECT_EQ(raw.queryText("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(raw.queryText("SELECT typeof(value) FROM prefs WHERE key = 'Level'"), "integer");
  EXPECT_EQ(raw.queryText("SELECT typeof(value) FROM prefs WHERE key = 'Digits'"), "text");
  EXPECT_EQ(raw.queryText("SELECT value FROM prefs WHERE key = 'Name'"), "Ada");
  EXPECT_EQ(raw.queryText("SELECT count(*) FROM prefs"), "3");
}

// The child's exit code when something failed before it could be killed.
constexpr int kChildSetupFailed = 3;

TEST_F(SqliteStoreTest, WriteSurvivesSigkillRightAfterTheCallReturns) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only async-safe exits from here: no test framework, no exit handlers (ASan's included).
    auto prefs = openPreferenceStore(folder.path());
    if (!dynamic_cast<SqlitePreferenceStore*>(prefs.get())) _exit(kChildSetupFailed);
    prefs->setInt("CurrentLevel", 42);
    prefs->setString("PlayerName", "Ada");
    prefs->setInt("CurrentLevel", 43);
    kill(getpid(), SIGKILL);
    _exit(kChildSetupFailed);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  // No clean close ran, so the writes are only in the write-ahead log: reopening recovers them.
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.db-wal"));

  auto prefs = openStore();
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->getInt("CurrentLevel"), 43);
  EXPECT_EQ(prefs->getString("PlayerName"), "Ada");
  prefs.reset();
  // The killed copy's lock went with it: the next copy saves.
  auto next = openPreferenceStore(folder.path());
  EXPECT_NE(dynamic_cast<SqlitePreferenceStore*>(next.get()), nullptr) << logText();
  EXPECT_TRUE(problemLines().empty()) << logText();
}

// Killed at an arbitrary moment in a stream of writes: every write the child reported as
// returned is there, at most the one in flight is extra, a several-key write is whole, and
// the file is sound.
TEST_F(SqliteStoreTest, SigkillDuringAStreamOfWritesLosesNothingThatReturned) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    auto prefs = openPreferenceStore(folder.path());
    if (!dynamic_cast<SqlitePreferenceStore*>(prefs.get())) _exit(kChildSetupFailed);
    for (std::int32_t i = 1;; ++i) {
      prefs->setInt("Counter", i);
      prefs->setString("Echo", std::to_string(i));
      // Coins down, items up: whole, the two always add up to 1,000,000.
      prefs->setMany({{"Coins", PrefValue{1000000 - i}}, {"Items", PrefValue{i}}});
      // The parent going away closes the pipe; then there is no one left to kill us.
      if (write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(kChildSetupFailed);
    }
  }
  close(pipeFds[1]);
  std::int32_t confirmed = 0;
  std::int32_t value = 0;
  for (int seen = 0; seen < 40 && read(pipeFds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);
       ++seen) {
    confirmed = value;
  }
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  while (read(pipeFds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) confirmed = value;
  close(pipeFds[0]);
  ASSERT_GT(confirmed, 0);

  auto prefs = openStore();
  ASSERT_TRUE(prefs);
  const std::int32_t counter = prefs->getInt("Counter");
  EXPECT_GE(counter, confirmed);
  EXPECT_LE(counter, confirmed + 1);
  const std::string echo = prefs->getString("Echo");
  EXPECT_TRUE(echo == std::to_string(counter) || echo == std::to_string(counter - 1)) << echo << " vs " << counter;
  const std::int32_t items = prefs->getInt("Items");
  EXPECT_TRUE(items == counter || items == counter - 1) << items << " vs " << counter;
  EXPECT_EQ(prefs->getInt("Coins") + items, 1000000);
  EXPECT_TRUE(problemLines().empty()) << logText();
}

TEST_F(SqliteStoreTest, FailedWriteIsLoggedKeptInMemoryAndRetried) {
  auto prefs = openStore();
  ASSERT_TRUE(prefs);
  prefs->setInt("Saved", 1);
  const std::string big(1 << 20, 'x');  // far larger than the write-ahead log so far
  {
    const auto used = std::max(sizeOr0(file()), sizeOr0(folder / "prefs.db-wal"));
    FileSizeLimit full(used + 8192);
    ASSERT_TRUE(full.active());
    EXPECT_FALSE(prefs->setString("Replay'Name", big));
    EXPECT_FALSE(prefs->setString("Replay'Name", big));  // the same value again, still unsaved: tried again
    EXPECT_NE(prefs->savingProblem().find("could not save \"Replay'Name\""), std::string::npos)
        << prefs->savingProblem();
  }
  EXPECT_EQ(book().countContaining("could not save \"Replay'Name\""), 2u) << logText();
  const auto problems = problemLines();
  ASSERT_EQ(problems.size(), 2u) << logText();
  EXPECT_NE(problems[0].find("SQLite error"), std::string::npos) << problems[0];
  // This run still sees the value.
  EXPECT_EQ(prefs->getString("Replay'Name"), big);

  // Once there is room again, writing the same value saves it, and other writes work.
  EXPECT_TRUE(prefs->setString("Replay'Name", big));
  EXPECT_TRUE(prefs->setInt("After", 2));
  EXPECT_EQ(prefs->savingProblem(), "");
  EXPECT_EQ(problemLines().size(), 2u) << logText();
  prefs.reset();
  prefs = openStore();
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->getString("Replay'Name"), big);
  EXPECT_EQ(prefs->getInt("Saved"), 1);
  EXPECT_EQ(prefs->getInt("After"), 2);
}

TEST_F(SqliteStoreTest, FailedWriteIsNotOnDiskNextRun) {
  auto prefs = openStore();
  ASSERT_TRUE(prefs);
  prefs->setString("Ghost", "old");
  {
    const auto used = std::max(sizeOr0(file()), sizeOr0(folder / "prefs.db-wal"));
    FileSizeLimit full(used + 8192);
    ASSERT_TRUE(full.active());
    prefs->setString("Ghost", std::string(1 << 20, 'g'));
  }
  EXPECT_EQ(book().countContaining("could not save \"Ghost\""), 1u) << logText();
  prefs.reset();
  prefs = openStore();
  ASSERT_TRUE(prefs);
  // The earlier saved value is intact: the failed write did not damage the file.
  EXPECT_EQ(prefs->getString("Ghost"), "old");
  EXPECT_EQ(book().countContaining("damaged"), 0u) << logText();
}

// A write that failed is not lost for the run: it waits, and the next write of any key takes
// it to the disk with its own value, so a level won on a full disk is kept once space returns.
TEST_F(SqliteStoreTest, FailedWriteGoesToDiskWithTheNextWriteOfAnyKey) {
  auto prefs = openStore();
  ASSERT_TRUE(prefs);
  ASSERT_TRUE(prefs->setInt("TotalCash", 100));
  const std::string replay(1 << 20, 'r');
  {
    const auto used = std::max(sizeOr0(file()), sizeOr0(folder / "prefs.db-wal"));
    FileSizeLimit full(used + 8192);
    ASSERT_TRUE(full.active());
    EXPECT_FALSE(prefs->setString("Replay", replay));
    // Still full: this one goes with the waiting one, and fails with it.
    EXPECT_FALSE(prefs->setInt("TotalCash", 1100));
    EXPECT_EQ(prefs->getInt("TotalCash"), 1100);
    EXPECT_NE(prefs->savingProblem().find("could not save \"TotalCash\""), std::string::npos)
        << prefs->savingProblem();
  }
  EXPECT_TRUE(prefs->setInt("level", 2));
  EXPECT_EQ(prefs->savingProblem(), "");
  EXPECT_EQ(book().countContaining("saving works again; 3 change(s)"), 1u) << logText();

  // Opened beside the store, as a reader would, before this copy closes.
  RawDatabase raw(file());
  EXPECT_EQ(raw.queryText("SELECT value FROM prefs WHERE key = 'TotalCash'"), "1100");
  EXPECT_EQ(raw.queryText("SELECT length(value) FROM prefs WHERE key = 'Replay'"), std::to_string(replay.size()));
  EXPECT_EQ(raw.queryText("SELECT value FROM prefs WHERE key = 'level'"), "2");
}

// A purchase is several keys; a disk that fills mid-way must not keep the coins taken
// without the hero given.
TEST_F(SqliteStoreTest, SetManyThatCannotBeSavedLeavesNoneOfItOnDisk) {
  auto prefs = openStore();
  ASSERT_TRUE(prefs);
  ASSERT_TRUE(prefs->setInt("TotalCash", 5000));
  {
    const auto used = std::max(sizeOr0(file()), sizeOr0(folder / "prefs.db-wal"));
    FileSizeLimit full(used + 8192);
    ASSERT_TRUE(full.active());
    EXPECT_FALSE(prefs->setMany({{"TotalCash", PrefValue{2000}}, {"Padding", PrefValue{std::string(1 << 20, 'p')}},
                                 {"PlayerLock3", PrefValue{1}}}));
    EXPECT_EQ(prefs->getInt("TotalCash"), 2000);
  }
  {
    RawDatabase raw(file());
    EXPECT_EQ(raw.queryText("SELECT value FROM prefs WHERE key = 'TotalCash'"), "5000");
    EXPECT_EQ(raw.queryText("SELECT count(*) FROM prefs WHERE key IN ('Padding', 'PlayerLock3')"), "0");
  }
  // With room again, the waiting change goes to the disk whole with the next write.
  EXPECT_TRUE(prefs->setInt("level", 2));
  RawDatabase raw(file());
  EXPECT_EQ(raw.queryText("SELECT value FROM prefs WHERE key = 'TotalCash'"), "2000");
  EXPECT_EQ(raw.queryText("SELECT value FROM prefs WHERE key = 'PlayerLock3'"), "1");
}

// A store closed while writes still wait says so: those changes are gone with the run.
TEST_F(SqliteStoreTest, ClosingWithWritesWaitingSaysSo) {
  auto prefs = openStore();
  ASSERT_TRUE(prefs);
  ASSERT_TRUE(prefs->setInt("TotalCash", 100));
  FileSizeLimit full(std::max(sizeOr0(file()), sizeOr0(folder / "prefs.db-wal")) + 8192);
  ASSERT_TRUE(full.active());
  EXPECT_FALSE(prefs->setString("Replay", std::string(1 << 20, 'r')));
  prefs.reset();
  full.lift();
  EXPECT_EQ(book().countContaining("change(s) never saved"), 1u) << logText();
  prefs = openStore();
  ASSERT_TRUE(prefs);
  EXPECT_FALSE(prefs->hasKey("Replay"));
  EXPECT_EQ(prefs->getInt("TotalCash"), 100);
}

}  // namespace
}  // namespace cb::test
