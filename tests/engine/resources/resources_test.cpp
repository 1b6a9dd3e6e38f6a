/*
 * Checks how a resource name is turned into a JSON file under an assets folder, and which folder
 * that is. Most tests write files into a temporary folder, point the root at it and load by a name
 * without its extension; a good load gives a document to read from, and a bad one gives nothing
 * and one line in the log. The root can also come from an environment variable, which belongs to
 * the whole process, so the fixture puts it back after each test. The engine test shows that
 * folder and log are held separately by each engine.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "tests/engine/resources/temp_folder.h"

namespace cb {
namespace {

// Each test starts with the environment as CTest gave it, and leaves it so.
class ResourcesTest : public ::testing::Test {
 protected:
  // Stays empty when the variable is not set, so that TearDown can tell this from a variable set
  // to an empty string and remove it again.
  void SetUp() override {
    if (const char* env = std::getenv("CITYBRAWL_ASSETS")) savedEnv_ = env;
  }
  void TearDown() override {
    if (savedEnv_) {
      ::setenv("CITYBRAWL_ASSETS", savedEnv_->c_str(), 1);
    } else {
      ::unsetenv("CITYBRAWL_ASSETS");
    }
  }

  std::size_t faultLines() const { return book.lines().size(); }
  // Gives an empty string when nothing was logged, because back() on an empty list is undefined; a
  // search in it then fails like any other.
  std::string lastLine() const { return book.lines().empty() ? std::string() : book.lines().back().text; }

  std::optional<std::string> savedEnv_;
  test::TempFolder folder_;
  Resources resources_;
  LogBook book;
};

TEST_F(ResourcesTest, RootComesFromSetRootThenEnvironmentThenBuild) {
  test::TempFolder fromEnv;
  ::setenv("CITYBRAWL_ASSETS", fromEnv.path().c_str(), 1);
  // The Resources object was built before the variable was set, so the root has to be worked out
  // when it is asked for and not kept from construction. The later steps, which change the
  // variable and the override on the same object, rely on this too.
  EXPECT_EQ(resources_.root(), fromEnv.path());

  resources_.setRoot(folder_.path());
  EXPECT_EQ(resources_.root(), folder_.path());
  EXPECT_EQ(resources_.rootOverride(), folder_.path());

  // Dropping the override uncovers the environment's folder again, which was set all along.
  resources_.clearRoot();
  EXPECT_EQ(resources_.root(), fromEnv.path());

  // With neither, the folder the build was configured with: the repository's assets.
  ::unsetenv("CITYBRAWL_ASSETS");
  EXPECT_EQ(resources_.root().filename(), "assets");
  // Shows that the built-in folder is really there and holds the game's levels, not just that its
  // name is right.
  EXPECT_TRUE(resources_.exists("levels"));
}

TEST_F(ResourcesTest, LoadsANestedNameAsJsonUnderTheRoot) {
  folder_.write("LevelDetails/Level7.json", R"({"timer": 95.5, "reward": 250})");
  resources_.setRoot(folder_.path());

  const auto doc = resources_.load("LevelDetails/Level7");
  ASSERT_TRUE(doc.has_value());
  // The document is named by its path under the root with .json added, so log lines do not depend
  // on where the root lies.
  EXPECT_EQ(doc->name(), "LevelDetails/Level7.json");
  EXPECT_EQ(doc->root().getFloat("timer"), 95.5f);
  EXPECT_EQ(doc->root().getInt("reward"), 250);
  EXPECT_TRUE(resources_.exists("LevelDetails/Level7"));
  EXPECT_EQ(faultLines(), 0u);
}

struct BrokenFileCase {
  const char* label;
  const char* file;  // written under the root; empty for none
  const char* text;
  const char* name;  // what is loaded
  const char* expectedLine;
};

// Test names (and CTest's) show the label, not the raw bytes of the case.
void PrintTo(const BrokenFileCase& c, std::ostream* os) { *os << c.label; }

class ResourcesBrokenFileTest : public ResourcesTest, public ::testing::WithParamInterface<BrokenFileCase> {};

TEST_P(ResourcesBrokenFileTest, GivesNothingAndOneLineNamingTheFileAndFault) {
  const BrokenFileCase& c = GetParam();
  // An empty file name means that nothing is written, for the missing file. That differs from the
  // case labelled empty, where the file exists but has no text in it.
  if (*c.file != '\0') folder_.write(c.file, c.text);
  resources_.setRoot(folder_.path());

  EXPECT_FALSE(resources_.load(c.name).has_value());
  // Stops the test here if nothing was logged or if one broken file was reported more than once.
  ASSERT_EQ(faultLines(), 1u);
  EXPECT_NE(lastLine().find(c.expectedLine), std::string::npos) << lastLine();
}

// Some cases are broken in less obvious ways. "{} {}" is a complete value with more text after it,
// and must be refused rather than read up to the first brace pair. The bytes FF and FE never occur
// in UTF-8. In the last case levels.json is a folder, made by writing a file inside it, so the
// path exists but still counts as not found.
INSTANTIATE_TEST_SUITE_P(
    Files, ResourcesBrokenFileTest,
    ::testing::Values(
        BrokenFileCase{"missing", "", "", "LevelDetails/Level99", "LevelDetails/Level99.json: file not found"},
        BrokenFileCase{"syntax", "levels.json", "[{\"Timer\": }]", "levels", "levels.json: malformed JSON: parse error at line 1"},
        BrokenFileCase{"truncated", "levels.json", "[{\"Timer\": 10", "levels", "levels.json: malformed JSON"},
        BrokenFileCase{"empty", "levels.json", "", "levels", "levels.json: malformed JSON"},
        BrokenFileCase{"trailingJunk", "city.json", "{} {}", "city", "city.json: malformed JSON"},
        BrokenFileCase{"badUtf8", "city.json", "{\"name\": \"\xff\xfe\"}", "city", "city.json: malformed JSON"},
        BrokenFileCase{"folderNamedLikeAFile", "levels.json/inner.json", "{}", "levels", "levels.json: file not found"}),
    [](const auto& info) { return std::string(info.param.label); });

class ResourcesUnsafeNameTest : public ResourcesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ResourcesUnsafeNameTest, IsRefusedWithOneLineAndNothingOutsideTheRootIsRead) {
  // A readable file beside the root: the climbing names would reach it if not refused.
  folder_.write("secret.json", R"({"leaked": true})");
  folder_.write("assets/levels.json", "[]");
  // The root is one folder down, so "../secret" would lead to secret.json if it were followed. A
  // refusal is then told apart from a file that is simply not there.
  resources_.setRoot(folder_.path() / "assets");

  EXPECT_FALSE(Resources::isSafeName(GetParam()));
  EXPECT_FALSE(resources_.exists(GetParam()));
  EXPECT_FALSE(resources_.load(GetParam()).has_value());
  // The three calls above leave one line between them, so asking whether a name is safe or exists
  // does not add lines of its own to that of the load.
  ASSERT_EQ(faultLines(), 1u);
  EXPECT_NE(lastLine().find("refused resource name"), std::string::npos) << lastLine();
}

// "LevelDetails/../../secret" goes down one folder and up two, so looking only at the start of a
// name would miss it. Backslashes and drive letters are refused on every platform, and so are
// empty parts: the empty name, a doubled slash and a slash at the end.
INSTANTIATE_TEST_SUITE_P(Names, ResourcesUnsafeNameTest,
                         ::testing::Values("../secret", "LevelDetails/../../secret", "..", "/etc/passwd",
                                           "..\\secret", "C:/secret", "", "LevelDetails//Level1", "levels/"));

TEST_F(ResourcesTest, EachEngineReadsItsOwnAssetsFolder) {
  // A single element tells this file from the game's own levels, of which there are more.
  folder_.write("levels.json", "[1]");
  Engine mine;
  Engine other;
  Resources::of(mine).setRoot(folder_.path());
  EXPECT_EQ(Resources::of(mine).root(), folder_.path());
  // Setting one engine's root leaves the other without an override, so it falls back to the
  // environment or the build's folder.
  EXPECT_EQ(Resources::of(other).rootOverride(), std::nullopt);
  const auto shipped = Resources::of(other).load("levels");
  ASSERT_TRUE(shipped.has_value());
  EXPECT_GT(shipped->root().size(), 1u) << "the other engine still reads the game's own levels";

  // A damaged file, and a fault found in a file, are told in the book of the engine that read it.
  folder_.write("city.json", "{");
  EXPECT_FALSE(Resources::of(mine).load("city").has_value());
  const auto levels = Resources::of(mine).load("levels");
  // The element at index 0 is the number 1, so asking it for a field is a fault. It is found after
  // the load has finished, and must still reach the book of the engine that loaded the document.
  ASSERT_TRUE(levels.has_value());
  (void)levels->root().at(0).getInt("Timer");
  EXPECT_EQ(mine.log().countContaining("city.json: malformed JSON"), 1u);
  EXPECT_EQ(mine.log().countContaining("levels.json: [0]: expected an object"), 1u);
  EXPECT_EQ(other.log().countContaining("Resources: "), 0u) << "the other engine's book heard the faults";
}

TEST_F(ResourcesTest, AcceptsOrdinaryNames) {
  // Close to the refused names but allowed: a leading "./" stays inside the root, and dots within
  // a part do not climb.
  for (const char* name : {"levels", "LevelDetails/Level7", "./city", "a.b/c-d_e"}) {
    EXPECT_TRUE(Resources::isSafeName(name)) << name;
  }
}

}  // namespace
}  // namespace cb
