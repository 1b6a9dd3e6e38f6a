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
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/prefs/sync_directory.h"

namespace cb {
namespace {

constexpr const char* kAppFolder = "citybrawl";
constexpr const char* kThisRunOnly = "settings will last for this run only";

std::filesystem::path homeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    return found->pw_dir;
  }
  return {};
}

std::unique_ptr<PreferenceStore> inMemory(const std::string& why) {
  Log::error("Preferences cannot be saved: " + why + "; " + kThisRunOnly);
  return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace

std::filesystem::path defaultDataDir() {
  // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return std::filesystem::path(xdg) / kAppFolder;
  }
  const std::filesystem::path home = homeDir();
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
  if (created) syncDirectory(dir.parent_path());

  const std::filesystem::path file = dir / kPreferenceFileName;
  SqliteOpenResult opened = SqlitePreferenceStore::open(file);
  if (opened.status == SqliteOpenStatus::Opened) return std::move(opened.store);
  if (opened.status == SqliteOpenStatus::Unavailable) {
    return inMemory("could not use " + file.string() + " (" + opened.problem + ")");
  }

  std::string moveError;
  const auto movedTo = moveDamagedFileAside(file, moveError);
  if (!movedTo) {
    return inMemory("the file " + file.string() + " is damaged (" + opened.problem +
                    ") and could not be moved aside, so it is left as it was (" + moveError + ")");
  }
  SqliteOpenResult fresh = SqlitePreferenceStore::open(file);
  if (fresh.status != SqliteOpenStatus::Opened) {
    return inMemory("the file " + file.string() + " was damaged (" + opened.problem + ") and was moved to " +
                    movedTo->string() + ", but a fresh one could not be made (" + fresh.problem + ")");
  }
  Log::warning("Preferences file " + file.string() + " was damaged: " + opened.problem + "; moved it to " +
               movedTo->string() + " and started with fresh preferences");
  return std::move(fresh.store);
}

}  // namespace cb
