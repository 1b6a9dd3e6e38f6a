#pragma once
// A new or renamed file survives a power loss only once its folder's entry is on disk too.
#include <filesystem>

namespace cb {

// Flushes the folder's entries to disk; returns false if that could not be done.
bool syncDirectory(const std::filesystem::path& dir);

}  // namespace cb
