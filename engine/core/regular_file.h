#pragma once
// Reading a file the game did not write itself (data, saves, settings): only a regular file is
// read, so a named pipe, a device or a folder put under a data file's name cannot hang the
// start or feed endless bytes; a file larger than the caller's limit is refused unread.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace cb {

enum class FileReadStatus { Read, Missing, NotRegular, TooLarge, Failed };

struct FileReadResult {
  FileReadStatus status = FileReadStatus::Failed;
  std::string bytes;  // the whole file when Read
  std::string error;  // why not, in words for the log
};

// Opens without blocking (a pipe with no writer cannot stall the open), checks the open file
// itself is a regular file, and reads it whole.
FileReadResult readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// At most `count` bytes from the start of a regular file (fewer when it is shorter).
FileReadResult readRegularFilePrefix(const std::filesystem::path& path, std::size_t count);

}  // namespace cb
