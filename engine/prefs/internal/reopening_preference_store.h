#pragma once
// The saved progress while another program holds the store file locked: reads serve what could
// be read, and every write tries the file again, so saving comes back once the lock is gone
// instead of staying off for the whole run.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/store_lock.h"

namespace cb {

class SqlitePreferenceStore;

class ReopeningPreferenceStore final : public PreferenceStore {
 public:
  // `loaded` is what could be read while locked; `why` the reason saving is off until the file
  // opens. The lock file's lock passes to the store once it opens.
  ReopeningPreferenceStore(std::filesystem::path file, StoreLock lock, MemoryPreferenceStore loaded, std::string why);
  ~ReopeningPreferenceStore() override;

  bool hasKey(std::string_view key) const override;
  std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const override;
  bool setInt(std::string_view key, std::int32_t value) override;
  std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
  bool setString(std::string_view key, std::string_view value) override;
  bool setMany(const std::vector<PrefEntry>& changes) override;
  std::vector<PrefEntry> entries() const override;
  std::string savingProblem() const override;

  // True once the file has opened and writes go to it.
  bool reopened() const { return store_ != nullptr; }

 private:
  const PreferenceStore& reader() const;
  // Opens the file without waiting; on success the file's values replace what was read while
  // locked, and this run's changes are written over them.
  bool tryReopen();

  std::filesystem::path file_;
  StoreLock lock_;
  MemoryPreferenceStore memory_;
  std::set<std::string, std::less<>> changed_;
  std::unique_ptr<SqlitePreferenceStore> store_;
};

}  // namespace cb
