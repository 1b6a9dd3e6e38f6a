#include "engine/platform/consent_store.h"

#include <gtest/gtest.h>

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
    Log::clear();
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
  EXPECT_TRUE(Log::lines().empty());
  // Saving makes the folder.
  EXPECT_TRUE(store.save(true));
  EXPECT_EQ(FileConsentStore(folder.path() / "not-made-yet").load(), true);
}

TEST_F(ConsentStoreTest, DamagedFileIsMovedAsideAndReadsAsNoAnswer) {
  folder.write(kConsentFileName, "gran\x01\x02");
  FileConsentStore store(folder.path());
  EXPECT_EQ(store.load(), std::nullopt);
  EXPECT_EQ(Log::countContaining("consent file is damaged"), 1u);
  const auto names = listing();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].rfind(std::string(kConsentFileName) + ".damaged-", 0), 0u) << names[0];
  // A new answer goes in a fresh file; the damaged one stays for whoever wants to look.
  EXPECT_TRUE(store.save(false));
  EXPECT_EQ(listing().size(), 2u);
}

TEST_F(ConsentStoreTest, FolderThatCannotBeMadeKeepsTheAnswerForThisRun) {
  // A plain file where the data folder should be: nothing can be written under it.
  const auto notAFolder = folder.write("data", "not a folder");
  FileConsentStore store(notAFolder);
  EXPECT_FALSE(store.save(true));
  EXPECT_EQ(store.load(), true);
  EXPECT_EQ(Log::countContaining("could not save consent"), 1u);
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
