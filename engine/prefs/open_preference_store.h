#pragma once
// Where the game keeps its preferences, and opening them so that the game always starts:
// a damaged file is set aside, a store that can be read but not written (or that another copy
// of the game is writing) is loaded with saving off, and a folder that cannot be used at all
// falls back to memory.
#include <filesystem>
#include <memory>

#include "engine/prefs/preference_store.h"

namespace cb {

// The file inside the data folder.
inline constexpr const char* kPreferenceFileName = "prefs.db";
// Beside it: held (flock) by the one copy of the game that writes the folder's store.
inline constexpr const char* kPreferenceLockFileName = "prefs.lock";

// $XDG_DATA_HOME/citybrawl when that is set to an absolute path, else
// $HOME/.local/share/citybrawl (the home folder from the user database if HOME is unset).
std::filesystem::path defaultDataDir();

// Opens <dataDir>/prefs.db, making the folder if needed. Never throws. A damaged file is
// renamed to prefs.db.damaged-<time> beside it (never deleted) and a fresh store is used.
// When this copy may not write the store (another copy holds it) or cannot (write-protected
// file or folder, full disk), the saved values are loaded into a MemoryPreferenceStore with
// saving off: the player's progress is there and every write answers that it was not saved.
// When not even that works the result is an empty MemoryPreferenceStore with saving off.
// Whatever went wrong, one line in the log says what and why.
std::unique_ptr<PreferenceStore> openPreferenceStore(const std::filesystem::path& dataDir);

}  // namespace cb
