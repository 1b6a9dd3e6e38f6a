// A store this copy of the game cannot write, or may not because another copy writes it, still
// shows the player's progress; saving is off, the log says so once, and no write is answered
// as saved when it was not.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/open_preference_store.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace cb::test {
namespace {

// Runs its action when it goes out of scope: what a case blocked is unblocked.
class Undo {
 public:
  explicit Undo(std::function<void()> action) : action_(std::move(action)) {}
  Undo(const Undo&) = delete;
  Undo& operator=(const Undo&) = delete;
  ~Undo() { action_(); }

 private:
  std::function<void()> action_;
};

struct BlockCase {
  std::string name;
  // File modes do not stop root: such a case cannot be made when the tests run as root.
  bool stoppedByModesOnly;
  std::function<std::unique_ptr<Undo>(const TempFolder&)> block;
  std::string why;  // what the "saving is off" line must name
};

void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.name; }

const std::vector<BlockCase>& blockCases() {
  static const std::vector<BlockCase> cases = {
      {"AnotherCopyIsPlaying", false,
       [](const TempFolder& f) {
         std::shared_ptr<PreferenceStore> first = openPreferenceStore(f.path());
         EXPECT_NE(dynamic_cast<SqlitePreferenceStore*>(first.get()), nullptr);
         return std::make_unique<Undo>([first]() mutable { first.reset(); });
       },
       "another copy of the game is using the data folder"},
      // Not a byte can be added to any file: SQLite cannot even make the index of its log.
      {"DiskFullAtStart", false,
       [](const TempFolder&) {
         auto full = std::make_shared<FileSizeLimit>(1);
         EXPECT_TRUE(full->active());
         return std::make_unique<Undo>([full] { full->lift(); });
       },
       "cannot be written"},
      {"FolderIsWriteProtected", true,
       [](const TempFolder& f) {
         EXPECT_EQ(::chmod(f.path().c_str(), 0555), 0);
         const std::filesystem::path dir = f.path();
         return std::make_unique<Undo>([dir] { ::chmod(dir.c_str(), 0755); });
       },
       "cannot be written"},
      {"FileIsWriteProtected", true,
       [](const TempFolder& f) {
         const std::filesystem::path file = f / kPreferenceFileName;
         EXPECT_EQ(::chmod(file.c_str(), 0444), 0);
         return std::make_unique<Undo>([file] { ::chmod(file.c_str(), 0644); });
       },
       "write-protected"},
  };
  return cases;
}

// File modes do not stop root, and CI runs as root: such a case runs in a child that has
// become the unprivileged user first. Its failures are reported by the child and end it
// non-zero, which fails the test here.
void runUnprivileged(const std::filesystem::path& folder, const std::function<void()>& body) {
  if (::geteuid() != 0) {
    body();
    return;
  }
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody) GTEST_SKIP() << "no unprivileged user 'nobody' to run as";
  ASSERT_EQ(::chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) _exit(4);
    if (::geteuid() == 0) _exit(4);
    body();
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged run ended by signal " << WTERMSIG(status);
  ASSERT_NE(WEXITSTATUS(status), 4) << "could not become the user 'nobody'";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged run failed (its failures are printed above)";
}

class ReadOnlyStoreTest : public PrefsTest, public ::testing::WithParamInterface<BlockCase> {
 protected:
  // A player with some progress, saved and closed cleanly.
  void saveProgress() {
    auto prefs = openPreferenceStore(folder.path());
    ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(prefs.get()), nullptr) << logText();
    ASSERT_TRUE(prefs->setInt("TotalCash", 1500));
    ASSERT_TRUE(prefs->setInt("level", 4));
    ASSERT_TRUE(prefs->setString("DailyReward", "false"));
  }
  void checkBlocked();
};

TEST_P(ReadOnlyStoreTest, ShowsTheProgressSaysOnceThatSavingIsOffAndSavesNothing) {
  if (GetParam().stoppedByModesOnly) {
    runUnprivileged(folder.path(), [this] { checkBlocked(); });
  } else {
    checkBlocked();
  }
}

void ReadOnlyStoreTest::checkBlocked() {
  const BlockCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(saveProgress());
  {
    const auto blocked = c.block(folder);
    readLogFromHere();
    auto prefs = openPreferenceStore(folder.path());
    ASSERT_TRUE(prefs);
    EXPECT_EQ(dynamic_cast<SqlitePreferenceStore*>(prefs.get()), nullptr);
    EXPECT_EQ(prefs->getInt("TotalCash"), 1500);
    EXPECT_EQ(prefs->getInt("level"), 4);
    EXPECT_EQ(prefs->getString("DailyReward"), "false");

    const auto problems = problemLines();
    ASSERT_EQ(problems.size(), 1u) << logText();
    EXPECT_EQ(problems[0].rfind("Saving is off: ", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find(c.why), std::string::npos) << problems[0];
    EXPECT_NE(prefs->savingProblem().find(c.why), std::string::npos) << prefs->savingProblem();

    // The run goes on with the new balance, and is told it was not saved.
    EXPECT_FALSE(prefs->setInt("TotalCash", 2500));
    EXPECT_FALSE(prefs->setString("Name", "Ada"));
    EXPECT_EQ(prefs->getInt("TotalCash"), 2500);
    EXPECT_EQ(prefs->getString("Name"), "Ada");
    EXPECT_EQ(problemLines().size(), 1u) << logText();
  }

  // Unblocked, the next start saves again and finds the progress as it was.
  EXPECT_TRUE(filesStartingWith(folder.path(), "prefs.db.damaged-").empty());
  readLogFromHere();
  auto after = openPreferenceStore(folder.path());
  ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(after.get()), nullptr) << logText();
  EXPECT_EQ(after->getInt("TotalCash"), 1500);
  EXPECT_FALSE(after->hasKey("Name"));
  EXPECT_TRUE(after->setInt("TotalCash", 2500));
  EXPECT_TRUE(problemLines().empty()) << logText();
}

INSTANTIATE_TEST_SUITE_P(Blocks, ReadOnlyStoreTest, ::testing::ValuesIn(blockCases()),
                         [](const auto& info) { return info.param.name; });

// Both copies win a level: each adds to the balance it sees. Only the first saves, so the
// second's stale balance never lands over the first's.
TEST_F(PrefsTest, SecondCopyOnTheFolderSavesNothingOverTheFirst) {
  auto first = openPreferenceStore(folder.path());
  ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(first.get()), nullptr) << logText();
  ASSERT_TRUE(first->setInt("TotalCash", 1000));
  auto second = openPreferenceStore(folder.path());
  EXPECT_EQ(second->getInt("TotalCash"), 1000);
  EXPECT_EQ(book().countContaining("another copy of the game is using the data folder"), 1u) << logText();

  EXPECT_TRUE(first->setInt("TotalCash", first->getInt("TotalCash") + 1000));
  EXPECT_FALSE(second->setInt("TotalCash", second->getInt("TotalCash") + 1000));
  EXPECT_TRUE(first->setInt("level", 3));
  EXPECT_FALSE(second->setInt("level", 9));
  second.reset();
  first.reset();

  auto next = openPreferenceStore(folder.path());
  EXPECT_EQ(next->getInt("TotalCash"), 2000);
  EXPECT_EQ(next->getInt("level"), 3);
}

// Four copies started on one folder at once, each winning levels as fast as it can: one
// saves, the others are told they do not, and every win answered as saved is in the file.
TEST_F(PrefsTest, FourCopiesAtOnceLoseNoWriteAnsweredAsSaved) {
  constexpr int kCopies = 4;
  constexpr int kWins = 150;
  constexpr int kWinCoins = 1000;
  int opened[2];
  int go[2];
  int results[2];
  ASSERT_EQ(pipe(opened), 0);
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(results), 0);
  std::vector<pid_t> children;
  for (int copy = 0; copy < kCopies; ++copy) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Only async-safe exits from here: no test framework, no exit handlers.
      close(opened[0]);
      close(go[1]);
      close(results[0]);
      auto prefs = openPreferenceStore(folder.path());
      const char ready = 'r';
      if (write(opened[1], &ready, 1) != 1) _exit(3);
      // Every copy is open before any writes: the parent closing the pipe is the start.
      char ignored;
      while (read(go[0], &ignored, 1) > 0) {
      }
      int answer[2] = {copy, 0};
      for (int win = 0; win < kWins; ++win) {
        if (prefs->setInt("TotalCash", prefs->getInt("TotalCash") + kWinCoins)) ++answer[1];
      }
      prefs.reset();
      if (write(results[1], answer, sizeof answer) != static_cast<ssize_t>(sizeof answer)) _exit(3);
      _exit(0);
    }
    children.push_back(child);
  }
  close(opened[1]);
  close(go[0]);
  close(results[1]);
  char ready;
  for (int copy = 0; copy < kCopies; ++copy) ASSERT_EQ(read(opened[0], &ready, 1), 1);
  close(go[1]);

  std::vector<int> saved(kCopies, -1);
  int answer[2];
  while (read(results[0], answer, sizeof answer) == static_cast<ssize_t>(sizeof answer)) saved[answer[0]] = answer[1];
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  close(opened[0]);
  close(results[0]);

  int savers = 0;
  int savedWins = 0;
  for (const int wins : saved) {
    EXPECT_TRUE(wins == 0 || wins == kWins) << wins;
    savers += wins > 0;
    savedWins += wins;
  }
  EXPECT_EQ(savers, 1);
  auto prefs = openPreferenceStore(folder.path());
  EXPECT_EQ(prefs->getInt("TotalCash"), savedWins * kWinCoins);
}

}  // namespace
}  // namespace cb::test
