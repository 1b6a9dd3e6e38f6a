#include "engine/platform/consent_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "tests/engine/resources/temp_folder.h"

namespace cb {
namespace {

class ConsentStoreTest : public ::testing::Test {
 protected:
  ConsentStoreTest() {
    Log::setEcho(false);
  }

  std::string fileText() const {
    std::ifstream in(folder.path() / kConsentFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempFolder folder;
  LogBook book;
};

TEST_F(ConsentStoreTest, AnswerSurvivesANewStoreOverTheSameFolder) {
  for (const bool granted : {true, false}) {
    {
      FileConsentStore first(folder.path());
      ASSERT_TRUE(first.save(granted));
    }
    FileConsentStore second(folder.path());
    EXPECT_EQ(second.load(), granted);
    EXPECT_EQ(fileText(), granted ? "granted\n" : "denied\n");
    // The temporary file is renamed over the answer, never left beside it.
    EXPECT_EQ(listing(), std::vector<std::string>{kConsentFileName});
  }
}

TEST_F(ConsentStoreTest, NoFileMeansNoAnswer) {
  FileConsentStore store(folder.path() / "not-made-yet");
  EXPECT_EQ(store.load(), std::nullopt);
  EXPECT_TRUE(book.lines().empty());
  // Saving makes the folder.
  EXPECT_TRUE(store.save(true));
  EXPECT_EQ(FileConsentStore(folder.path() / "not-made-yet").load(), true);
}

TEST_F(ConsentStoreTest, DamagedFileIsMovedAsideAndReadsAsNoAnswer) {
  folder.write(kConsentFileName, "gran\x01\x02");
  FileConsentStore store(folder.path());
  EXPECT_EQ(store.load(), std::nullopt);
  EXPECT_EQ(book.countContaining("consent file is damaged"), 1u);
  const auto names = listing();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].rfind(std::string(kConsentFileName) + ".damaged-", 0), 0u) << names[0];
  // A new answer goes in a fresh file; the damaged one stays for whoever wants to look.
  EXPECT_TRUE(store.save(false));
  EXPECT_EQ(listing().size(), 2u);
}

// A named pipe under the answer's name has no writer: opening it for reading would wait for
// ever. It is set aside like any damaged answer and the player is asked again.
TEST_F(ConsentStoreTest, PipeInPlaceOfTheFileIsSetAsideWithoutWaiting) {
  ASSERT_EQ(::mkfifo((folder.path() / kConsentFileName).c_str(), 0644), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(20);  // a hang ends the child, and the test with it
    FileConsentStore store(folder.path());
    const bool noAnswer = !store.load().has_value();
    const bool saved = store.save(true);
    _exit(noAnswer && saved ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(fileText(), "granted\n");
  EXPECT_EQ(listing().size(), 2u);  // the answer, and the pipe set aside
}

TEST_F(ConsentStoreTest, FolderThatCannotBeMadeKeepsTheAnswerForThisRun) {
  // A plain file where the data folder should be: nothing can be written under it.
  const auto notAFolder = folder.write("data", "not a folder");
  FileConsentStore store(notAFolder);
  EXPECT_FALSE(store.save(true));
  EXPECT_EQ(store.load(), true);
  EXPECT_EQ(book.countContaining("could not save consent"), 1u);
  EXPECT_EQ(listing(), std::vector<std::string>{"data"});
}

TEST(MakeConsentStore, WithoutADataFolderKeepsTheAnswerInMemory) {
  auto store = makeConsentStore(std::nullopt);
  EXPECT_EQ(store->load(), std::nullopt);
  EXPECT_TRUE(store->save(true));
  EXPECT_EQ(store->load(), true);
  EXPECT_EQ(makeConsentStore(std::nullopt)->load(), std::nullopt);
}

}  // namespace
}  // namespace cb
