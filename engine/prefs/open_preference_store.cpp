/*
 * Turns a data folder into a PreferenceStore by trying the disk first and stepping down from
 * there. The folder is made, the lock is taken, then the database is opened, and the status of
 * that open picks the branch: the disk store, a store that retries while another program holds the
 * file, a memory copy of what can be read, or a fresh database once the damaged one is moved away.
 * Each fallback to memory carries a reason that goes both to the log and to the store. The lock is
 * handed on only to stores that may write.
 */
#include "engine/prefs/open_preference_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/damaged_file.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/internal/reopening_preference_store.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/prefs/store_lock.h"
#include "engine/prefs/sync_directory.h"

namespace cb {
namespace {

constexpr const char* kAppFolder = "citybrawl";
constexpr const char* kThisRunOnly = "settings will last for this run only";

// An empty HOME counts as unset. The result is an empty path when the user database has no answer
// either, and the caller must handle that.
std::filesystem::path homeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when the user has no entry; only a null found tells the two apart.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    // pw_dir points into buffer; the path made from it here is a copy that outlives it.
    return found->pw_dir;
  }
  return {};
}

// The last resort: nothing saved is loaded. The reason is placed mid-sentence, so callers pass a
// clause without a capital or full stop.
std::unique_ptr<PreferenceStore> inMemory(const std::string& why) {
  Log::error("Preferences cannot be saved: " + why + "; " + kThisRunOnly);
  auto store = std::make_unique<MemoryPreferenceStore>();
  store->turnSavingOff("saving is off: " + why);
  return store;
}

// The saved progress, with saving off: the player keeps what was won before, and nothing
// tells the game a new change was saved when it was not.
std::unique_ptr<PreferenceStore> readOnly(const std::filesystem::path& file, const std::string& why) {
  SqliteReadResult read = SqlitePreferenceStore::read(file);
  if (read.status != SqliteOpenStatus::Opened) {
    return inMemory(why + "; the saved preferences could not be read either (" + read.problem + ")");
  }
  std::string line = "Saving is off: " + why + "; the saved progress is loaded and changes hold for this run only";
  // A read can succeed and still report a problem: the main file was loaded, but the changes in
  // its write-ahead log were not.
  if (!read.problem.empty()) line += " (" + read.problem + ")";
  Log::warning(line);
  auto store = std::make_unique<MemoryPreferenceStore>(std::move(read.entries));
  store->turnSavingOff("saving is off: " + why);
  return store;
}

}  // namespace

std::filesystem::path defaultDataDir() {
  // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return std::filesystem::path(xdg) / kAppFolder;
  }
  const std::filesystem::path home = homeDir();
  // A relative path, which openPreferenceStore resolves against the working directory.
  if (home.empty()) return std::filesystem::path(".local") / "share" / kAppFolder;
  return home / ".local" / "share" / kAppFolder;
}

std::unique_ptr<PreferenceStore> openPreferenceStore(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::absolute(dataDir, ec);
  if (ec) return inMemory("no usable data folder " + dataDir.string() + " (" + ec.message() + ")");
  const bool created = std::filesystem::create_directories(dir, ec);
  if (ec) return inMemory("could not make the data folder " + dir.string() + " (" + ec.message() + ")");
  if (!std::filesystem::is_directory(dir, ec)) return inMemory(dir.string() + " is not a folder");
  // A new folder's name is recorded in its parent, so it is the parent that gets synced.
  if (created) syncDirectory(dir.parent_path());

  const std::filesystem::path file = dir / kPreferenceFileName;
  // Taken before the file is even looked at: a file another copy is writing is not ours to
  // judge damaged or to set aside.
  StoreLock lock = StoreLock::take(dir / kPreferenceLockFileName);
  // Only HeldElsewhere ends here. A lock that failed for another reason does not stop the game
  // from saving; keepLock warns about it once there is a disk store.
  if (lock.outcome() == StoreLock::Outcome::HeldElsewhere) {
    return readOnly(file, "another copy of the game is using the data folder " + dir.string());
  }
  // Moves the lock out of the enclosing function, so it may run only once per call; both uses are
  // return statements. The problem text is read before the move.
  const auto keepLock = [&lock](std::unique_ptr<SqlitePreferenceStore> store) {
    if (lock.outcome() == StoreLock::Outcome::Failed) {
      Log::warning("Preferences: " + lock.problem() +
                   "; a second copy of the game on this folder would not be stopped from saving over this one");
    }
    store->keepLock(std::move(lock));
    return std::unique_ptr<PreferenceStore>(std::move(store));
  };

  SqliteOpenResult opened = SqlitePreferenceStore::open(file);
  if (opened.status == SqliteOpenStatus::Opened) return keepLock(std::move(opened.store));
  if (opened.status == SqliteOpenStatus::Busy) {
    // Another program (a backup, a database viewer) holds the file. What it lets through is
    // shown, and each write tries the file again, so saving resumes once the program lets go.
    const std::string why = file.string() + " is locked by another program (" + opened.problem + ")";
    SqliteReadResult read = SqlitePreferenceStore::read(file);
    std::string line = "Saving is off: " + why + "; saving resumes with the first write after it lets go";
    if (read.status != SqliteOpenStatus::Opened) {
      line += "; the saved preferences could not be read meanwhile (" + read.problem + ")";
      // The game then starts from defaults, but the rows in the file are not lost: after
      // reopening, only keys changed in this run are written over them.
      read.entries = MemoryPreferenceStore();
    } else if (!read.problem.empty()) {
      line += " (" + read.problem + ")";
    }
    Log::warning(line);
    return std::make_unique<ReopeningPreferenceStore>(file, std::move(lock), std::move(read.entries),
                                                      "saving is off: " + why);
  }
  if (opened.status == SqliteOpenStatus::Unavailable) {
    std::string why = file.string() + " cannot be written (" + opened.problem + ")";
    if (lock.outcome() == StoreLock::Outcome::Failed) why += "; " + lock.problem();
    return readOnly(file, why);
  }

  // Only Damaged is left at this point. The failed open has already closed its connection, without
  // folding the write-ahead log into the file, so the rename takes the file as it was found.
  std::string moveError;
  const auto movedTo = moveDamagedFileAside(file, moveError);
  if (!movedTo) {
    return inMemory("the file " + file.string() + " is damaged (" + opened.problem +
                    ") and could not be moved aside, so it is left as it was (" + moveError + ")");
  }
  // The old name is free now, so this open creates the database and its table. The lock is still
  // in hand from before the first open.
  SqliteOpenResult fresh = SqlitePreferenceStore::open(file);
  if (fresh.status != SqliteOpenStatus::Opened) {
    return inMemory("the file " + file.string() + " was damaged (" + opened.problem + ") and was moved to " +
                    movedTo->string() + ", but a fresh one could not be made (" + fresh.problem + ")");
  }
  Log::warning("Preferences file " + file.string() + " was damaged: " + opened.problem + "; moved it to " +
               movedTo->string() + " and started with fresh preferences");
  return keepLock(std::move(fresh.store));
}

}  // namespace cb
