#pragma once
// The preferences as the game keeps them on disk: one SQLite table, read whole at open and
// served from memory; every write is on disk (through a power loss too) when the call returns.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/store_lock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cb {

enum class SqliteOpenStatus {
  Opened,
  // The file is not a sound preferences database; it was left exactly as it was found.
  Damaged,
  // SQLite could not be used here for writing (file or folder not writable, disk full,
  // I/O error...). The file, if any, was left as it was.
  Unavailable,
  // Another program holds the file locked; it may be free again a moment later.
  Busy,
};

struct SqliteOpenResult;
struct SqliteReadResult;

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // Opens or creates the database file for writing. Never throws. Nothing is written to an
  // existing file before it has passed its checks, so a damaged one can be set aside byte for
  // byte.
  static SqliteOpenResult open(const std::filesystem::path& file);
  // The same, waiting at most `busyTimeoutMs` for another program's lock on the file.
  static SqliteOpenResult open(const std::filesystem::path& file, int busyTimeoutMs);

  // Reads the entries of a store this copy may not or cannot write, changing nothing in it.
  // With another copy's write-ahead log beside it, that log is read too; without one, the
  // file is read as it stands and no log or index file is left behind.
  static SqliteReadResult read(const std::filesystem::path& file);

  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;
  ~SqlitePreferenceStore() override;

  bool hasKey(std::string_view key) const override;
  std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const override;
  // A write that cannot be saved is logged, answered false and kept in memory; the next write
  // takes it to the disk along with its own value.
  bool setInt(std::string_view key, std::int32_t value) override;
  std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
  bool setString(std::string_view key, std::string_view value) override;
  // One transaction for every key (and for any earlier write still waiting): a failure is
  // logged, answered false and kept in memory, and the keys go to the disk together later.
  bool setMany(const std::vector<PrefEntry>& changes) override;
  std::vector<PrefEntry> entries() const override;
  std::string savingProblem() const override;

  const std::filesystem::path& file() const { return file_; }
  // Holds the lock that keeps other copies of the game from writing, for as long as this
  // store is open.
  void keepLock(StoreLock lock) { lock_ = std::move(lock); }

 private:
  SqlitePreferenceStore(sqlite3* db, sqlite3_stmt* upsert, std::filesystem::path file, MemoryPreferenceStore loaded);
  bool isSaved(std::string_view key) const;
  // Writes the in-memory value of `key`, and of every key still unsaved, to the database.
  bool save(std::string_view key);
  // One upsert of the in-memory value of `key`; returns the SQLite result code.
  int upsert(std::string_view key);
  // Every unsaved key in one transaction: all reach the disk or none.
  int saveAllUnsaved();

  StoreLock lock_;
  sqlite3* db_;
  sqlite3_stmt* upsert_;
  std::filesystem::path file_;
  MemoryPreferenceStore memory_;
  // Keys whose latest value could not be written; the next write retries them all.
  std::set<std::string, std::less<>> unsaved_;
  // Why the latest attempt failed, while anything is unsaved.
  std::string problem_;
  // Written with every commit: the statement that puts this store's number in the header page.
  std::string stamp_;
};

struct SqliteOpenResult {
  SqliteOpenStatus status = SqliteOpenStatus::Unavailable;
  std::unique_ptr<SqlitePreferenceStore> store;  // set when Opened
  std::string problem;                           // what went wrong otherwise, for the log
};

struct SqliteReadResult {
  SqliteOpenStatus status = SqliteOpenStatus::Unavailable;  // Opened when `entries` holds the file's
  MemoryPreferenceStore entries;
  // Why it could not be read; when it was, what may be missing from it (or empty).
  std::string problem;
};

}  // namespace cb
