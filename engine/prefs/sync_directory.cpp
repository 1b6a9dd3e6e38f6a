/*
 * Opens the folder and fsyncs its descriptor, taking an empty path (the parent of a bare file
 * name) as the current folder.
 */
#include "engine/prefs/sync_directory.h"

#include <fcntl.h>
#include <unistd.h>

namespace cb {

bool syncDirectory(const std::filesystem::path& dir) {
  const std::filesystem::path target = dir.empty() ? std::filesystem::path(".") : dir;
  const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace cb
