// A store file that cannot be trusted is set aside byte for byte and the game starts fresh;
// rows the game could not have written are skipped without touching the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/prefs/open_preference_store.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "tests/engine/prefs/prefs_test_support.h"
#include "tests/engine/prefs/raw_database.h"

namespace cb::test {
namespace {

// Makes repeatable noise with a linear congruential generator: the same size and seed give the
// same bytes, so a test can rebuild them for comparison instead of keeping a copy. The unsigned
// arithmetic wraps by definition. Bits 16 to 23 are taken because the lowest bits of such a
// generator repeat quickly. With seed 1 the first state is 0x41C67EA6, so the first byte is 0xC6.
std::string garbage(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes[i] = static_cast<char>(seed >> 16);
  }
  return bytes;
}

// A real store file, big enough to span many pages, closed cleanly (all in the main file).
void writeRealStore(const TempFolder& folder) {
  // 300 values of 100 characters make at least 30,000 bytes, more than seven pages of 4096, so
  // there is room to cut or overwrite pages later. The store closes when prefs goes out of scope
  // at the end.
  auto prefs = openPreferenceStore(folder.path());
  ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(prefs.get()), nullptr);
  for (int i = 0; i < 300; ++i) prefs->setString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
}

// One way of spoiling the store: damage runs on the test's folder before the store is opened, and
// name becomes the test's suffix.
struct DamageCase {
  std::string name;
  std::function<void(const TempFolder&)> damage;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

// The cases run from files that are no database at all, through real stores with missing or
// overwritten pages, to sound SQLite databases whose schema is not the game's. The last group
// opens without error in SQLite, so only a check of the schema can tell them apart.
const std::vector<DamageCase>& damageCases() {
  static const std::vector<DamageCase> cases = {
      {"GarbageBytes", [](const TempFolder& f) { writeBytes(f / "prefs.db", garbage(8192, 1)); }},
      {"TextFile", [](const TempFolder& f) { writeBytes(f / "prefs.db", "volume=80\nname=Ada\n"); }},
      {"GarbageWithItsWriteAheadLog",
       [](const TempFolder& f) {
         writeBytes(f / "prefs.db", garbage(4096, 2));
         writeBytes(f / "prefs.db-wal", garbage(5000, 3));
       }},
      {"TruncatedRealStore",
       [](const TempFolder& f) {
         writeRealStore(f);
         // The first half keeps the valid header, so the file still looks like SQLite at its start
         // and the damage is in the missing pages.
         std::filesystem::resize_file(f / "prefs.db", std::filesystem::file_size(f / "prefs.db") / 2);
       }},
      {"CorruptPage",
       [](const TempFolder& f) {
         writeRealStore(f);
         std::string bytes = readBytes(f / "prefs.db");
         // Ensures the page replaced below lies well inside the file.
         ASSERT_GT(bytes.size(), 5u * 4096u);
         // Overwrites the fourth page, bytes 12288 to 16383. The size and the header stay as they
         // were, so neither gives the damage away.
         bytes.replace(3 * 4096, 4096, garbage(4096, 4));
         writeBytes(f / "prefs.db", bytes);
       }},
      {"ForeignDatabase",
       [](const TempFolder& f) { RawDatabase(f / "prefs.db").exec("CREATE TABLE scores (name TEXT, points INT)"); }},
      // Checking the file must not fold its pending log into it, or the kept copy is not the original.
      {"ForeignDatabaseWithPendingLog",
       [](const TempFolder& f) {
         RawDatabase raw(f / "prefs.db");
         EXPECT_EQ(raw.queryText("PRAGMA journal_mode=WAL"), "wal");
         raw.exec("CREATE TABLE scores (name TEXT, points INT); INSERT INTO scores VALUES ('Ada', 10)");
         // SQLite normally folds the log into the main file and deletes it when the last
         // connection closes; here it has to stay beside the file for the test to compare.
         raw.keepWriteAheadLogOnClose();
       }},
      {"PrefsIsAView",
       [](const TempFolder& f) { RawDatabase(f / "prefs.db").exec("CREATE VIEW prefs AS SELECT 1 AS key, 2 AS value"); }},
      {"ExtraColumn",
       [](const TempFolder& f) {
         // The two expected columns are present and correct; the additional one alone makes the
         // table foreign.
         RawDatabase(f / "prefs.db").exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value, note TEXT)");
       }},
      {"RenamedKeyColumn",
       [](const TempFolder& f) {
         // The row would be valid under the right column name, yet the file is still set aside
         // whole.
         RawDatabase(f / "prefs.db").exec("CREATE TABLE prefs (name TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES ('a', 1)");
       }},
      {"TypedValueColumn",
       [](const TempFolder& f) { RawDatabase(f / "prefs.db").exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER)"); }},
      {"KeyNotPrimary",
       [](const TempFolder& f) { RawDatabase(f / "prefs.db").exec("CREATE TABLE prefs (key TEXT, value)"); }},
  };
  return cases;
}

class DamagedStoreTest : public PrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsSetAsideWithItsBytesAndAFreshStoreIsUsed) {
  // A fatal failure inside a helper returns only from that helper, so this wrapper is what stops
  // the test body.
  ASSERT_NO_FATAL_FAILURE(GetParam().damage(folder));
  // The bytes are taken before the store is opened, since opening is what moves the files.
  const std::string mainBytes = readBytes(folder / "prefs.db");
  const bool hadWal = std::filesystem::exists(folder / "prefs.db-wal");
  const std::string walBytes = hadWal ? readBytes(folder / "prefs.db-wal") : std::string();
  // Called after the damage is done, so that lines logged while building the store do not count
  // among the problems below.
  readLogFromHere();

  auto prefs = openPreferenceStore(folder.path());
  ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(prefs.get()), nullptr) << logText();
  EXPECT_TRUE(prefs->entries().empty());
  // The truncated and corrupt-page cases had written key1, so the default here shows that nothing
  // was carried over from the old file.
  EXPECT_EQ(prefs->getInt("key1", -1), -1);

  const auto setAside = filesStartingWith(folder.path(), "prefs.db.damaged-");
  std::vector<std::filesystem::path> mainFiles;
  for (const auto& p : setAside) {
    // The prefix search also finds the log set aside with the file. Matching the whole name, eight
    // digits, a dash and six digits, leaves only the main file.
    if (std::regex_match(p.filename().string(), std::regex(R"(prefs\.db\.damaged-\d{8}-\d{6})"))) mainFiles.push_back(p);
  }
  ASSERT_EQ(mainFiles.size(), 1u) << ::testing::PrintToString(folderListing(folder.path()));
  EXPECT_EQ(readBytes(mainFiles[0]), mainBytes);
  if (hadWal) {
    auto walAside = mainFiles[0];
    // += appends to the file name without a separator, giving the main file's new name plus
    // "-wal". The pair keeps the naming by which SQLite finds a database's log.
    walAside += "-wal";
    EXPECT_EQ(readBytes(walAside), walBytes);
  }

  // One line says what happened and where the old file went.
  const auto problems = problemLines();
  ASSERT_EQ(problems.size(), 1u) << logText();
  EXPECT_NE(problems[0].find("was damaged"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find(mainFiles[0].string()), std::string::npos) << problems[0];

  // The fresh store is a working one.
  prefs->setInt("Level", 5);
  // Closes the store before it is opened again, so the value read below comes from the file and
  // not from memory.
  prefs.reset();
  readLogFromHere();
  prefs = openPreferenceStore(folder.path());
  EXPECT_EQ(prefs->getInt("Level"), 5);
  EXPECT_TRUE(problemLines().empty()) << logText();
  // Neither the writes nor the second opening may touch the copy that was set aside.
  EXPECT_EQ(readBytes(mainFiles[0]), mainBytes);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreTest, ::testing::ValuesIn(damageCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(PrefsTest, DamagedTwiceInOneSecondKeepsBothOldFiles) {
  writeBytes(folder / "prefs.db", garbage(4096, 10));
  // Resetting the returned pointer closes the new store at once, so the next write replaces a file
  // that is no longer in use.
  openPreferenceStore(folder.path()).reset();
  writeBytes(folder / "prefs.db", garbage(4096, 11));
  openPreferenceStore(folder.path()).reset();

  const auto setAside = filesStartingWith(folder.path(), "prefs.db.damaged-");
  ASSERT_EQ(setAside.size(), 2u) << ::testing::PrintToString(folderListing(folder.path()));
  std::vector<std::string> contents = {readBytes(setAside[0]), readBytes(setAside[1])};
  // The directory listing need not follow the order in which the files were set aside, so both
  // lists are sorted before comparing.
  std::sort(contents.begin(), contents.end());
  std::vector<std::string> expected = {garbage(4096, 10), garbage(4096, 11)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(contents, expected);
}

// SQLite treats a file of zero bytes as a new, empty database, so there is nothing to set aside or
// report.
TEST_F(PrefsTest, EmptyFileIsAFreshStoreNotDamage) {
  writeBytes(folder / "prefs.db", "");
  auto prefs = openPreferenceStore(folder.path());
  ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(prefs.get()), nullptr) << logText();
  EXPECT_TRUE(filesStartingWith(folder.path(), "prefs.db.damaged-").empty());
  EXPECT_TRUE(problemLines().empty()) << logText();
}

// Someone edited the file: values the game could not have written are skipped with a line
// each, the good rows load, and nothing is removed from the file.
TEST_F(PrefsTest, RowsTheGameCouldNotHaveWrittenAreSkippedAndKept) {
  {
    // The block closes this connection before the store opens the file.
    RawDatabase raw(folder / "prefs.db");
    raw.exec(
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
        "INSERT INTO prefs VALUES ('Fine', 7), ('Max', 2147483647), ('Min', -2147483648), ('Name', 'Ada'),"
        " ('TooBig', 2147483648), ('TooSmall', -2147483649), ('Huge', 9223372036854775807),"
        " ('Real', 1.5), ('Nothing', NULL), ('Bytes', x'0102'), (x'6b6579', 3);");
  }
  auto prefs = openPreferenceStore(folder.path());
  ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(prefs.get()), nullptr) << logText();
  // The four good rows are expected in key order and include both ends of the 32-bit range. The
  // minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit an int, so
  // negating it would not give one.
  EXPECT_EQ(prefs->entries(), (std::vector<PrefEntry>{{"Fine", PrefValue{7}},
                                                      {"Max", PrefValue{2147483647}},
                                                      {"Min", PrefValue{-2147483647 - 1}},
                                                      {"Name", PrefValue{std::string("Ada")}}}));
  EXPECT_EQ(prefs->getInt("TooBig", -1), -1);
  EXPECT_FALSE(prefs->hasKey("TooBig"));
  // The quotes are part of the search, so a key counts only where the log names it in quotes.
  for (const char* key : {"\"TooBig\"", "\"TooSmall\"", "\"Huge\"", "\"Real\"", "\"Nothing\"", "\"Bytes\""}) {
    EXPECT_EQ(book().countContaining(key), 1u) << key << "\n" << logText();
  }
  EXPECT_EQ(book().countContaining("outside the 32-bit range"), 3u) << logText();
  EXPECT_EQ(book().countContaining("key is blob"), 1u) << logText();
  // Eleven rows less four good ones leaves seven lines: three numbers out of range, three values
  // of an unsupported type and one key that is a blob.
  EXPECT_EQ(problemLines().size(), 7u) << logText();
  EXPECT_TRUE(filesStartingWith(folder.path(), "prefs.db.damaged-").empty());

  // Writing a skipped key replaces it; the rest stays in the file as it was.
  prefs->setInt("TooBig", 1);
  // Closes the store so that the raw connection below sees the finished file.
  prefs.reset();
  RawDatabase raw(folder / "prefs.db");
  EXPECT_EQ(raw.queryText("SELECT value FROM prefs WHERE key = 'TooBig'"), "1");
  EXPECT_EQ(raw.queryText("SELECT value FROM prefs WHERE key = 'TooSmall'"), "-2147483649");
  EXPECT_EQ(raw.queryText("SELECT typeof(value) FROM prefs WHERE key = 'Real'"), "real");
  // Still eleven: the write to TooBig replaced its row instead of adding one, and the other
  // skipped rows were not deleted.
  EXPECT_EQ(raw.queryText("SELECT count(*) FROM prefs"), "11");
}

}  // namespace
}  // namespace cb::test
