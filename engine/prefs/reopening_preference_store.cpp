/*
 * Serves preferences from memory while another program holds the database, then switches to the
 * disk store for the rest of the run. Until the switch, each write goes to memory_, notes its keys
 * in changed_ and makes one attempt to open the file. Reads never make that attempt, so saving
 * cannot resume without a write.
 */
#include "engine/prefs/internal/reopening_preference_store.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_preference_store.h"

namespace cb {

ReopeningPreferenceStore::ReopeningPreferenceStore(std::filesystem::path file, StoreLock lock,
                                                   MemoryPreferenceStore loaded, std::string why)
    : file_(std::move(file)), lock_(std::move(lock)), memory_(std::move(loaded)) {
  memory_.turnSavingOff(std::move(why));
}

ReopeningPreferenceStore::~ReopeningPreferenceStore() {
  if (!store_ && !changed_.empty()) {
    Log::error("Preferences: " + file_.string() + " stayed locked by another program; " +
               std::to_string(changed_.size()) + " change(s) of this run were never saved");
  }
}

const PreferenceStore& ReopeningPreferenceStore::reader() const {
  if (store_) return *store_;
  return memory_;
}

bool ReopeningPreferenceStore::hasKey(std::string_view key) const { return reader().hasKey(key); }

std::int32_t ReopeningPreferenceStore::getInt(std::string_view key, std::int32_t defaultValue) const {
  return reader().getInt(key, defaultValue);
}

std::string ReopeningPreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
  return reader().getString(key, defaultValue);
}

std::vector<PrefEntry> ReopeningPreferenceStore::entries() const { return reader().entries(); }

std::string ReopeningPreferenceStore::savingProblem() const { return reader().savingProblem(); }

bool ReopeningPreferenceStore::setInt(std::string_view key, std::int32_t value) {
  if (store_) return store_->setInt(key, value);
  // Memory and changed_ come first because tryReopen collects its values from them. With the file
  // locked, setInt("a", 5) returns false but reads give 5; if a later setInt("b", 2) finds it
  // free, both are saved in one transaction.
  memory_.setInt(key, value);
  changed_.emplace(key);
  return tryReopen();
}

bool ReopeningPreferenceStore::setString(std::string_view key, std::string_view value) {
  if (store_) return store_->setString(key, value);
  memory_.setString(key, value);
  changed_.emplace(key);
  return tryReopen();
}

bool ReopeningPreferenceStore::setMany(const std::vector<PrefEntry>& changes) {
  if (store_) return store_->setMany(changes);
  memory_.setMany(changes);
  for (const PrefEntry& change : changes) changed_.emplace(change.key);
  return tryReopen();
}

bool ReopeningPreferenceStore::tryReopen() {
  // No waiting here: a write in the middle of play must not stall the frame.
  SqliteOpenResult opened = SqlitePreferenceStore::open(file_, 0);
  // Any other status, damage included, keeps the store in memory until the next write tries again.
  if (opened.status != SqliteOpenStatus::Opened) return false;
  std::vector<PrefEntry> changes;
  changes.reserve(changed_.size());
  for (const std::string& key : changed_) {
    if (const PrefValue* value = memory_.find(key)) changes.push_back({key, *value});
  }
  // lock_ is given away just once: with store_ set, no write comes back here.
  opened.store->keepLock(std::move(lock_));
  store_ = std::move(opened.store);
  // Safe to forget before the result is known: on failure the disk store keeps these changes in
  // its own unsaved_ and retries them with its next write.
  changed_.clear();
  const bool saved = store_->setMany(changes);
  Log::info("Preferences: " + file_.string() + " is free again; saving is back on" +
            (saved ? "" : " (this run's changes still wait: " + store_->savingProblem() + ")"));
  return saved;
}

}  // namespace cb
