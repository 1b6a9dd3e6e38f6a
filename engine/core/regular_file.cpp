/*
 * Reads a regular file into memory with a bound on its size, reporting failures as a status and a
 * message. Both public functions share readUpTo and differ only when the file exceeds the bound:
 * at a limit of 100, a 250-byte file is refused by one and cut to its first 100 bytes by the
 * other.
 */
#include "engine/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace cb {
namespace {

FileReadResult failure(FileReadStatus status, std::string error) { return {status, {}, std::move(error)}; }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

FileReadResult readUpTo(const std::filesystem::path& path, std::size_t limit, bool refuseLarger) {
  // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before the file type
  // can be checked.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    const int error = errno;
    return failure(error == ENOENT || error == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Failed,
                   std::strerror(error));
  }
  struct stat info {};
  // Asks the open descriptor, not the path, so the file checked is the one read even if the path
  // is replaced meanwhile.
  if (::fstat(fd.get(), &info) != 0) return failure(FileReadStatus::Failed, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return failure(FileReadStatus::NotRegular, "not a regular file");
  const auto size = static_cast<std::size_t>(info.st_size);
  if (refuseLarger && size > limit) {
    return failure(FileReadStatus::TooLarge,
                   "too large (" + std::to_string(size) + " bytes, at most " + std::to_string(limit) + ")");
  }
  FileReadResult result{FileReadStatus::Read, {}, {}};
  // The size may change while it is read; never read past the limit either way.
  result.bytes.resize(std::min(size, limit));
  std::size_t done = 0;
  while (done < result.bytes.size()) {
    const ssize_t n = ::read(fd.get(), result.bytes.data() + done, result.bytes.size() - done);
    // A signal interrupted the read before any bytes arrived; try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failure(FileReadStatus::Failed, std::strerror(errno));
    // The file ended before its reported size; the resize below drops the unfilled tail.
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  result.bytes.resize(done);
  return result;
}

}  // namespace

FileReadResult readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  return readUpTo(path, maxBytes, true);
}

FileReadResult readRegularFilePrefix(const std::filesystem::path& path, std::size_t count) {
  return readUpTo(path, count, false);
}

}  // namespace cb
