#pragma once
// Where the game keeps its preferences, and opening them so that the game always starts:
// a damaged file is set aside and a folder that cannot be written falls back to memory.
#include <filesystem>
#include <memory>

#include "engine/prefs/preference_store.h"

namespace cb {

// The file inside the data folder.
inline constexpr const char* kPreferenceFileName = "prefs.db";

// $XDG_DATA_HOME/citybrawl when that is set to an absolute path, else
// $HOME/.local/share/citybrawl (the home folder from the user database if HOME is unset).
std::filesystem::path defaultDataDir();

// Opens <dataDir>/prefs.db, making the folder if needed. Never throws. A damaged file is
// renamed to prefs.db.damaged-<time> beside it (never deleted) and a fresh store is used;
// when SQLite cannot be used at all the result is a MemoryPreferenceStore. Either way one
// line in the log says what happened.
std::unique_ptr<PreferenceStore> openPreferenceStore(const std::filesystem::path& dataDir);

}  // namespace cb
