// Files beside the store that are not what they seem (another database's journal, another
// store's log, an extra trigger, an emptied file, another program's lock): the player's saved
// progress is neither replaced nor silently dropped, and saving works again once it can.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/open_preference_store.h"
#include "engine/prefs/internal/reopening_preference_store.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "tests/engine/prefs/prefs_test_support.h"
#include "tests/engine/prefs/raw_database.h"

namespace cb::test {
namespace {

constexpr int kChildFailed = 3;

class LyingStoreTest : public PrefsTest {
 protected:
  std::filesystem::path file() const { return folder / kPreferenceFileName; }

  // Level 7 saved and the store closed cleanly: everything is in the main file.
  void saveLevel7() {
    auto prefs = openPreferenceStore(folder.path());
    ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(prefs.get()), nullptr) << logText();
    ASSERT_TRUE(prefs->setInt("level", 7));
    ASSERT_TRUE(prefs->setInt("TotalCash", 1500));
  }

  std::unique_ptr<PreferenceStore> reopen() {
    readLogFromHere();
    return openPreferenceStore(folder.path());
  }
};

// A child writes these to the store in `dir` and dies by SIGKILL: the writes are in its log only.
void writeThenDie(const std::filesystem::path& dir, const std::vector<std::pair<std::string, int>>& writes) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto prefs = openPreferenceStore(dir);
    if (!dynamic_cast<SqlitePreferenceStore*>(prefs.get())) _exit(kChildFailed);
    for (const auto& [key, value] : writes) {
      if (!prefs->setInt(key, value)) _exit(kChildFailed);
    }
    kill(getpid(), SIGKILL);
    _exit(kChildFailed);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
}

TEST_F(LyingStoreTest, AnotherDatabasesRollbackJournalIsSetAsideUnread) {
  ASSERT_NO_FATAL_FAILURE(saveLevel7());
  const std::string original = readBytes(file());
  // Another database, caught mid-transaction: its journal holds its own first pages.
  TempFolder other;
  std::string journal;
  {
    RawDatabase raw(other / "other.db");
    raw.exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF; PRAGMA cache_size=1;"
             "CREATE TABLE notes (n, text); WITH RECURSIVE i(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM i WHERE n < 200)"
             " INSERT INTO notes SELECT n, printf('%0100d', n) FROM i;"
             "BEGIN; UPDATE notes SET text = 'changed'; CREATE TABLE more (x);");
    journal = readBytes(other / "other.db-journal");
    raw.exec("ROLLBACK");
  }
  ASSERT_GT(journal.size(), 512u);
  writeBytes(folder / "prefs.db-journal", journal);

  auto prefs = reopen();
  ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(prefs.get()), nullptr) << logText();
  EXPECT_EQ(prefs->getInt("level"), 7);
  EXPECT_EQ(prefs->getInt("TotalCash"), 1500);
  EXPECT_TRUE(filesStartingWith(folder.path(), "prefs.db.damaged-").empty()) << logText();
  EXPECT_EQ(book().countContaining("rollback journal"), 1u) << logText();
  const auto aside = filesStartingWith(folder.path(), "prefs.db-journal.foreign-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readBytes(aside[0]), journal);
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db-journal"));
  prefs.reset();
  EXPECT_EQ(readBytes(file()).substr(0, 16), original.substr(0, 16));
}

// A log copied from another store's folder (a restored backup, a synced folder) holds that
// store's pages: taken in, the game would show the other player's level.
TEST_F(LyingStoreTest, AnotherStoresWriteAheadLogIsSetAsideAndTheSavedProgressStands) {
  ASSERT_NO_FATAL_FAILURE(saveLevel7());
  TempFolder other;
  {
    // Made and closed first, so that its log holds only the later write, as a long-played store's does.
    auto made = openPreferenceStore(other.path());
    ASSERT_TRUE(made->setInt("level", 1));
  }
  ASSERT_NO_FATAL_FAILURE(writeThenDie(other.path(), {{"level", 33}, {"TotalCash", 99}}));
  const std::string foreignLog = readBytes(other / "prefs.db-wal");
  ASSERT_FALSE(foreignLog.empty());
  writeBytes(folder / "prefs.db-wal", foreignLog);

  auto prefs = reopen();
  ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(prefs.get()), nullptr) << logText();
  EXPECT_EQ(prefs->getInt("level"), 7);
  EXPECT_EQ(prefs->getInt("TotalCash"), 1500);
  EXPECT_EQ(book().countContaining("belongs to another store"), 1u) << logText();
  const auto aside = filesStartingWith(folder.path(), "prefs.db-wal.foreign-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readBytes(aside[0]), foreignLog);
  EXPECT_TRUE(prefs->setInt("level", 8));
  prefs.reset();
  EXPECT_EQ(reopen()->getInt("level"), 8);
}

// The store's own log after a crash is still taken in: the check above tells the two apart.
TEST_F(LyingStoreTest, ItsOwnWriteAheadLogAfterACrashIsStillTakenIn) {
  ASSERT_NO_FATAL_FAILURE(saveLevel7());
  ASSERT_NO_FATAL_FAILURE(writeThenDie(folder.path(), {{"level", 8}}));
  auto prefs = reopen();
  EXPECT_EQ(prefs->getInt("level"), 8);
  EXPECT_TRUE(problemLines().empty()) << logText();
  EXPECT_TRUE(filesStartingWith(folder.path(), "prefs.db-wal.foreign-").empty());
}

// Stores saved before they carried a number (its header holds 0) keep their crash log too.
TEST_F(LyingStoreTest, AnUnnumberedStoresOwnLogIsStillTakenIn) {
  {
    RawDatabase raw(file());
    raw.exec("PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
             "INSERT INTO prefs VALUES ('level', 7)");
  }
  {
    RawDatabase raw(file());
    raw.keepWriteAheadLogOnClose();
    raw.exec("UPDATE prefs SET value = 8 WHERE key = 'level'");
  }
  ASSERT_GT(sizeOr0(folder / "prefs.db-wal"), 0u);
  auto prefs = reopen();
  EXPECT_EQ(prefs->getInt("level"), 8);
  EXPECT_TRUE(problemLines().empty()) << logText();
  // From its first write on it carries a number like any other.
  ASSERT_TRUE(prefs->setInt("level", 9));
  prefs.reset();
  EXPECT_NE(RawDatabase(file()).queryText("PRAGMA user_version"), "0");
}

struct ExtraObjectCase {
  std::string name;
  std::string sql;
};

void PrintTo(const ExtraObjectCase& c, std::ostream* out) { *out << c.name; }

class ExtraSchemaObjectTest : public LyingStoreTest, public ::testing::WithParamInterface<ExtraObjectCase> {};

// Anything beside the one table is something the game never made: the file is set aside whole
// and what the game writes afterwards reads back as written.
TEST_P(ExtraSchemaObjectTest, FileIsSetAsideAndWritesReadBackAsWritten) {
  ASSERT_NO_FATAL_FAILURE(saveLevel7());
  RawDatabase(file()).exec(GetParam().sql);
  const std::string before = readBytes(file());

  auto prefs = reopen();
  ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(prefs.get()), nullptr) << logText();
  const auto aside = filesStartingWith(folder.path(), "prefs.db.damaged-");
  ASSERT_FALSE(aside.empty()) << logText();
  EXPECT_EQ(readBytes(aside[0]), before);
  EXPECT_EQ(book().countContaining("which the game never makes"), 1u) << logText();
  ASSERT_TRUE(prefs->setInt("level", 8));
  ASSERT_TRUE(prefs->setInt("level", 9));
  prefs.reset();
  EXPECT_EQ(RawDatabase(file()).queryText("SELECT value FROM prefs WHERE key = 'level'"), "9");
}

INSTANTIATE_TEST_SUITE_P(
    Objects, ExtraSchemaObjectTest,
    ::testing::Values(
        ExtraObjectCase{"TriggerZeroingEveryWrite",
                        "CREATE TRIGGER zero AFTER UPDATE ON prefs BEGIN "
                        "UPDATE prefs SET value = 0 WHERE key = new.key AND value <> 0; END;"
                        "CREATE TRIGGER zeroNew AFTER INSERT ON prefs BEGIN "
                        "UPDATE prefs SET value = 0 WHERE key = new.key; END;"},
        ExtraObjectCase{"IndexOverValues", "CREATE INDEX byValue ON prefs (value)"},
        ExtraObjectCase{"View", "CREATE VIEW levels AS SELECT * FROM prefs"},
        ExtraObjectCase{"SecondTable", "CREATE TABLE notes (text)"}),
    [](const auto& info) { return info.param.name; });

// The main file emptied (a sync tool, a careless copy) with the log that held the progress
// beside it: both are set aside with a line saying so, not dropped for a silent fresh start.
TEST_F(LyingStoreTest, EmptiedFileBesideItsLogIsSetAsideWithALine) {
  ASSERT_NO_FATAL_FAILURE(saveLevel7());
  ASSERT_NO_FATAL_FAILURE(writeThenDie(folder.path(), {{"level", 8}}));
  const std::string log = readBytes(folder / "prefs.db-wal");
  ASSERT_FALSE(log.empty());
  std::filesystem::resize_file(file(), 0);

  auto prefs = reopen();
  ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(prefs.get()), nullptr) << logText();
  EXPECT_FALSE(prefs->hasKey("level"));
  EXPECT_EQ(book().countContaining("is empty but its write-ahead log"), 1u) << logText();
  const auto aside = filesStartingWith(folder.path(), "prefs.db.damaged-");
  ASSERT_FALSE(aside.empty()) << logText();
  EXPECT_EQ(readBytes(aside[0]), "");
  std::filesystem::path asideLog = aside[0];
  asideLog += "-wal";
  EXPECT_EQ(readBytes(asideLog), log);
}

// Another program (a backup tool, a database viewer) holding the file exclusively while the
// game starts: nothing is judged damaged, and once it lets go the next write saves, over the
// progress as the file really holds it.
TEST_F(LyingStoreTest, ExclusiveLockAtStartGivesWayToSavingOnceReleased) {
  ASSERT_NO_FATAL_FAILURE(saveLevel7());
  int locked[2];
  int release[2];
  ASSERT_EQ(pipe(locked), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(locked[0]);
    close(release[1]);
    {
      RawDatabase raw(file());
      // Exclusive locking mode keeps the lock after the write, until the connection closes.
      raw.exec("PRAGMA locking_mode=EXCLUSIVE; UPDATE prefs SET value = 9 WHERE key = 'level'");
      const char ready = 'r';
      if (write(locked[1], &ready, 1) != 1) _exit(kChildFailed);
      char ignored;
      while (read(release[0], &ignored, 1) > 0) {
      }
    }
    _exit(0);
  }
  close(locked[1]);
  close(release[0]);
  char ready;
  ASSERT_EQ(read(locked[0], &ready, 1), 1);

  auto prefs = reopen();
  ASSERT_NE(dynamic_cast<ReopeningPreferenceStore*>(prefs.get()), nullptr) << logText();
  EXPECT_EQ(book().countContaining("is locked by another program"), 1u) << logText();
  EXPECT_FALSE(prefs->setInt("TotalCash", 1600));
  EXPECT_NE(prefs->savingProblem().find("locked"), std::string::npos) << prefs->savingProblem();
  EXPECT_TRUE(filesStartingWith(folder.path(), "prefs.db.damaged-").empty());

  close(release[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  close(locked[0]);

  EXPECT_TRUE(prefs->setInt("TotalCash", 1700));
  EXPECT_EQ(prefs->getInt("level"), 9);
  EXPECT_EQ(prefs->savingProblem(), "");
  prefs.reset();
  auto next = reopen();
  EXPECT_EQ(next->getInt("TotalCash"), 1700);
  EXPECT_EQ(next->getInt("level"), 9);
  EXPECT_TRUE(problemLines().empty()) << logText();
}

}  // namespace
}  // namespace cb::test
