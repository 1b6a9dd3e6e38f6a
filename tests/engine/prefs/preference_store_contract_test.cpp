// What every preference store must do, run over the in-memory store and the SQLite one so
// the memory store used by tests never drifts from the real thing.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/open_preference_store.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace cb::test {
namespace {

// Ignores the folder and hands out an empty store on each open, so nothing could be found again
// after a second one. With kPersists false, reopen() leaves the current store in place.
struct MemoryKind {
  static std::unique_ptr<PreferenceStore> open(const TempFolder&) { return std::make_unique<MemoryPreferenceStore>(); }
  static constexpr bool kPersists = false;
};

// Opens through openPreferenceStore, which can also answer with a store that is not
// SqlitePreferenceStore. That is why SetUp and reopen check the type when kPersists is true.
struct SqliteKind {
  static std::unique_ptr<PreferenceStore> open(const TempFolder& folder) { return openPreferenceStore(folder.path()); }
  static constexpr bool kPersists = true;
};

template <typename Kind>
class PreferenceStoreContract : public PrefsTest {
 protected:
  // An ASSERT that fails here is fatal, so gtest skips the test body and no check runs on the
  // wrong kind of store.
  void SetUp() override {
    store = Kind::open(folder);
    if constexpr (Kind::kPersists) {
      // A silent fallback to memory would make every test here pass for the wrong reason.
      ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr) << logText();
    }
  }
  // What the next run of the game would see; the memory store has no next run.
  void reopen() {
    // For the memory kind this does nothing, so the checks after a reopen run on the same live
    // object. For SQLite it destroys the store, and a reference taken earlier with *this->store
    // must not be used afterwards.
    if constexpr (Kind::kPersists) {
      // The old store has to be gone before the next open. Assigning directly would open the
      // second while the first still holds the folder, and a second copy on one folder gets a
      // store that does not save.
      store.reset();
      store = Kind::open(folder);
      ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr) << logText();
    }
  }

  // Declared in the derived fixture, so it is destroyed before the base's folder, and the database
  // is closed before its files are removed.
  std::unique_ptr<PreferenceStore> store;
};

using StoreKinds = ::testing::Types<MemoryKind, SqliteKind>;
class KindNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    // Every kind other than MemoryKind is named "Sqlite", so a third kind needs its own branch
    // here.
    return std::is_same_v<T, MemoryKind> ? "Memory" : "Sqlite";
  }
};
TYPED_TEST_SUITE(PreferenceStoreContract, StoreKinds, KindNames);

TYPED_TEST(PreferenceStoreContract, MissingKeyReadsTheDefault) {
  // The fixture is a dependent base class in a typed test, so its members are reached through
  // this->.
  auto& prefs = *this->store;
  EXPECT_FALSE(prefs.hasKey("CurrentLevel"));
  EXPECT_EQ(prefs.getInt("CurrentLevel"), 0);
  EXPECT_EQ(prefs.getInt("CurrentLevel", 7), 7);
  EXPECT_EQ(prefs.getString("PlayerName"), "");
  EXPECT_EQ(prefs.getString("PlayerName", "Guest"), "Guest");
  EXPECT_TRUE(prefs.entries().empty());
}

TYPED_TEST(PreferenceStoreContract, ReadingTheOtherTypeGivesTheDefault) {
  this->store->setInt("Volume", 80);
  this->store->setString("PlayerName", "Ada");
  this->store->setString("Digits", "12");
  // Pass 0 checks the store that took the writes, and the reopen at its end makes pass 1 check
  // what was read back from disk.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "as written" : "after reopen");
    // Bound anew in each pass, because reopen() may replace the store.
    const auto& prefs = *this->store;
    EXPECT_TRUE(prefs.hasKey("Volume"));
    EXPECT_EQ(prefs.getString("Volume", "none"), "none");
    EXPECT_EQ(prefs.getInt("PlayerName", -1), -1);
    // A string that looks like a number is still a string.
    EXPECT_EQ(prefs.getInt("Digits", -1), -1);
    EXPECT_EQ(prefs.getString("Digits"), "12");
    this->reopen();
  }
}

TYPED_TEST(PreferenceStoreContract, KeysAreCaseSensitive) {
  auto& prefs = *this->store;
  prefs.setInt("CurrentLevel", 3);
  EXPECT_FALSE(prefs.hasKey("currentLevel"));
  EXPECT_EQ(prefs.getInt("currentLevel", -1), -1);
  prefs.setInt("currentLevel", 9);
  this->reopen();
  // From here on the checks go through this->store, since prefs may refer to the store that
  // reopen() destroyed.
  EXPECT_EQ(this->store->getInt("CurrentLevel"), 3);
  EXPECT_EQ(this->store->getInt("currentLevel"), 9);
  EXPECT_FALSE(this->store->hasKey("CURRENTLEVEL"));
  EXPECT_EQ(this->store->entries().size(), 2u);
}

TYPED_TEST(PreferenceStoreContract, OverwriteReplacesValueAndType) {
  auto& prefs = *this->store;
  prefs.setInt("Slot", 1);
  prefs.setInt("Slot", 2);
  // Changes the type under an existing key. Afterwards getInt must give its default of -1, not the
  // 2 written just before.
  prefs.setString("Slot", "two");
  this->reopen();
  EXPECT_EQ(this->store->getString("Slot"), "two");
  EXPECT_EQ(this->store->getInt("Slot", -1), -1);
  this->store->setInt("Slot", 3);
  this->reopen();
  EXPECT_EQ(this->store->getInt("Slot"), 3);
  // Comparing the whole list shows that four writes of both types left one entry, not one per
  // type.
  EXPECT_EQ(this->store->entries(), (std::vector<PrefEntry>{{"Slot", PrefValue{3}}}));
}

TYPED_TEST(PreferenceStoreContract, SetManyWritesEveryKeyAndTheLastOfARepeatedOne) {
  this->store->setInt("TotalCash", 5000);
  // The batch overrides the 5000 saved earlier and names PlayerLock3 twice. The later 2 must win
  // over the 1, which leaves three distinct keys.
  EXPECT_TRUE(this->store->setMany({{"TotalCash", PrefValue{2000}},
                                    {"PlayerLock3", PrefValue{1}},
                                    {"Name", PrefValue{std::string("Ada")}},
                                    {"PlayerLock3", PrefValue{2}}}));
  // An empty batch counts as success and must leave the earlier entries alone.
  EXPECT_TRUE(this->store->setMany({}));
  this->reopen();
  EXPECT_EQ(this->store->getInt("TotalCash"), 2000);
  EXPECT_EQ(this->store->getInt("PlayerLock3"), 2);
  EXPECT_EQ(this->store->getString("Name"), "Ada");
  EXPECT_EQ(this->store->entries().size(), 3u);
}

TYPED_TEST(PreferenceStoreContract, WholeInt32RangeAndEmptyStringRoundTrip) {
  const std::vector<std::int32_t> numbers = {std::numeric_limits<std::int32_t>::min(), -1, 0, 1,
                                             std::numeric_limits<std::int32_t>::max()};
  for (std::size_t i = 0; i < numbers.size(); ++i) this->store->setInt("n" + std::to_string(i), numbers[i]);
  this->store->setString("empty", "");
  this->reopen();
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // The default 12345 is not among the numbers, so a lost key cannot pass as a stored 0.
    EXPECT_EQ(this->store->getInt("n" + std::to_string(i), 12345), numbers[i]) << i;
  }
  // An empty string is a value, not a missing key.
  EXPECT_TRUE(this->store->hasKey("empty"));
  EXPECT_EQ(this->store->getString("empty", "default"), "");
}

TYPED_TEST(PreferenceStoreContract, HostileKeysAndValuesRoundTrip) {
  // The key with a nul byte is built with an explicit length of 10 (3 + 1 + 6), because a plain
  // literal would end at the nul and test only "nul".
  const std::vector<std::string> keys = {
      "",
      "'",
      "\"",
      "'; DROP TABLE prefs; --",
      "Robert'); DELETE FROM prefs WHERE ('1'='1",
      "?1",
      "%_*",
      "key with spaces",
      "line\nbreak\ttab",
      std::string("nul\0inside", 10),
      "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87",          // Cyrillic
      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",      // Japanese
      "\xF0\x9F\xA5\x8A gloves",                   // emoji
      std::string(2000, 'k'),
  };
  auto& prefs = *this->store;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Each hostile key holds a hostile string, and an int under the same key plus a suffix.
    prefs.setString(keys[i], keys[(i + 1) % keys.size()] + "'); DROP TABLE prefs; --");
    // With 14 keys the numbers run from -5 to 8, so negative values and zero are covered, and a
    // mix-up between two keys shows.
    prefs.setInt(keys[i] + "#n", static_cast<std::int32_t>(i) - 5);
  }
  this->reopen();
  // None of the keys equals another one plus "#n", so 14 strings and 14 ints must give exactly 28
  // entries.
  EXPECT_EQ(this->store->entries().size(), keys.size() * 2);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE("key #" + std::to_string(i));
    EXPECT_TRUE(this->store->hasKey(keys[i]));
    // The value is the next key in the list plus the suffix, and the modulo lets the last key take
    // the first one.
    EXPECT_EQ(this->store->getString(keys[i], "missing"), keys[(i + 1) % keys.size()] + "'); DROP TABLE prefs; --");
    EXPECT_EQ(this->store->getInt(keys[i] + "#n", 999), static_cast<std::int32_t>(i) - 5);
  }
}

TYPED_TEST(PreferenceStoreContract, EntriesAreSortedByKeyBytes) {
  // The order must come from unsigned bytes: "B" (0x42) sorts before "a" (0x61), and the key
  // starting with 0xC3 comes last. Signed bytes would put it before "A", and ignoring case would
  // mix the capitals in.
  for (const char* key : {"b", "a", "B", "aa", "", "\xC3\xA9", "A"}) this->store->setInt(key, 1);
  this->reopen();
  std::vector<std::string> keys;
  for (const auto& entry : this->store->entries()) keys.push_back(entry.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"", "A", "B", "a", "aa", "b", "\xC3\xA9"}));
}

// Random writes applied to this store and to a plain map must read the same at every step
// and after a reopen.
TYPED_TEST(PreferenceStoreContract, MatchesAPlainMapUnderRandomWrites) {
  std::map<std::string, PrefValue> reference;
  // Gives -99 both for a missing key and for one holding a string, as getInt(probe, -99) must.
  // Only -2 to 2 are ever written, so -99 cannot be a stored value.
  const auto expectedInt = [&](const std::string& key) {
    const auto it = reference.find(key);
    return it != reference.end() && std::holds_alternative<std::int32_t>(it->second) ? std::get<std::int32_t>(it->second)
                                                                                     : -99;
  };
  // The "?" plays the same part for strings: it is not in texts, so it always means missing or an
  // int.
  const auto expectedString = [&](const std::string& key) {
    const auto it = reference.find(key);
    return it != reference.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                    : std::string("?");
  };
  // The seed is fixed and the standard defines the sequence of mt19937, so a failing step fails
  // again on the next run.
  std::mt19937 random(20261223);
  const std::vector<std::string> keys = {"Level", "level", "Name", "", "'", "Volume", "Best Time"};
  const std::vector<std::string> texts = {"", "Ada", "12", "x'y", "\xE2\x98\x85"};
  for (int step = 0; step < 200; ++step) {
    const std::string& key = keys[random() % keys.size()];
    if (random() % 2 == 0) {
      // Small numbers repeat often, so writes of an unchanged value are covered too.
      const auto value = static_cast<std::int32_t>(random() % 5) - 2;
      ASSERT_TRUE(this->store->setInt(key, value)) << step;
      reference[key] = value;
    } else {
      const std::string& value = texts[random() % texts.size()];
      ASSERT_TRUE(this->store->setString(key, value)) << step;
      reference[key] = value;
    }
    // Drawn separately from the written key, so the checks also notice a write that disturbs
    // another key.
    const std::string& probe = keys[random() % keys.size()];
    ASSERT_EQ(this->store->hasKey(probe), reference.count(probe) == 1) << step;
    ASSERT_EQ(this->store->getInt(probe, -99), expectedInt(probe)) << step;
    ASSERT_EQ(this->store->getString(probe, "?"), expectedString(probe)) << step;
  }
  std::vector<PrefEntry> expected;
  // std::map walks its string keys in unsigned byte order, the same order entries() must give, so
  // the lists compare without sorting.
  for (const auto& [key, value] : reference) expected.push_back({key, value});
  EXPECT_EQ(this->store->entries(), expected);
  EXPECT_EQ(this->store->savingProblem(), "");
  this->reopen();
  EXPECT_EQ(this->store->entries(), expected);
  EXPECT_TRUE(this->problemLines().empty()) << this->logText();
}

}  // namespace
}  // namespace cb::test
