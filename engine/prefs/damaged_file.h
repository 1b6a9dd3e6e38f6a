#pragma once
// A store file that cannot be trusted is never deleted: it is renamed, with its write-ahead
// log and index, to a dated name next to it, so the player (or a developer) can still get
// the old settings back by hand.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cb {

// Names "<file>.damaged-YYYYMMDD-HHMMSS" (local time), with "-2", "-3"... added when that is
// taken. Its -wal, -shm and -journal companions get the same name plus their suffix.
std::filesystem::path damagedFileName(const std::filesystem::path& file);
// The same with another word in place of "damaged".
std::filesystem::path asideName(const std::filesystem::path& file, std::string_view label);

// Moves the file and its companions aside. Returns the new path of the main file, or nothing
// (with `error` filled) when it could not be moved; then every file is where it was.
std::optional<std::filesystem::path> moveDamagedFileAside(const std::filesystem::path& file, std::string& error);

// Moves this one file (no companions) to asideName(file, label). Returns the new path, or
// nothing with `error` filled.
std::optional<std::filesystem::path> moveFileAside(const std::filesystem::path& file, std::string_view label,
                                                   std::string& error);

}  // namespace cb
