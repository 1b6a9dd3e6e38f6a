#pragma once
// The preferences as the game keeps them on disk: one SQLite table, read whole at open and
// served from memory; every write is on disk (through a power loss too) when the call returns.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cb {

enum class SqliteOpenStatus {
  Opened,
  // The file is not a sound preferences database; it was left exactly as it was found.
  Damaged,
  // SQLite could not be used here (folder not writable, locked, I/O error...).
  Unavailable,
};

struct SqliteOpenResult;

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // Opens or creates the database file. Never throws. Nothing is written to an existing file
  // before it has passed its checks, so a damaged one can be set aside byte for byte.
  static SqliteOpenResult open(const std::filesystem::path& file);

  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;
  ~SqlitePreferenceStore() override;

  bool hasKey(std::string_view key) const override;
  std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const override;
  // A write that cannot be saved is logged and kept in memory for this run.
  void setInt(std::string_view key, std::int32_t value) override;
  std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
  void setString(std::string_view key, std::string_view value) override;
  std::vector<PrefEntry> entries() const override;

  const std::filesystem::path& file() const { return file_; }

 private:
  SqlitePreferenceStore(sqlite3* db, sqlite3_stmt* upsert, std::filesystem::path file, MemoryPreferenceStore loaded);
  bool isSaved(std::string_view key) const;
  // Writes the in-memory value of `key` to the database.
  void save(std::string_view key);

  sqlite3* db_;
  sqlite3_stmt* upsert_;
  std::filesystem::path file_;
  MemoryPreferenceStore memory_;
  // Keys whose latest value could not be written; setting the same value again retries.
  std::set<std::string, std::less<>> unsaved_;
};

struct SqliteOpenResult {
  SqliteOpenStatus status = SqliteOpenStatus::Unavailable;
  std::unique_ptr<SqlitePreferenceStore> store;  // set when Opened
  std::string problem;                           // what went wrong otherwise, for the log
};

}  // namespace cb
