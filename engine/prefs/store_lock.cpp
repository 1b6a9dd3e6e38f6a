/*
 * Guards a data folder with a non-blocking exclusive flock whose life is tied to one descriptor.
 * take() opens the lock file, tries the lock and returns either an object owning the descriptor or
 * one that carries only the outcome. Moves hand the descriptor on, so a single object closes it.
 */
#include "engine/prefs/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace cb {
namespace {

std::string errorText(int error) { return std::strerror(error); }

}  // namespace

StoreLock StoreLock::take(const std::filesystem::path& lockFile) {
  StoreLock lock;
  // O_CLOEXEC matters here: a program started by the game would otherwise inherit the descriptor
  // and keep the flock alive after this copy closes its own.
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    // Saved now because the second open overwrites errno, and the message reports the first
    // failure.
    const int createError = errno;
    // A lock file left read-only can still be locked: flock needs no write access.
    fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
      lock.outcome_ = Outcome::Failed;
      lock.problem_ = "could not make the lock file " + lockFile.string() + ": " + errorText(createError);
      return lock;
    }
  }
  int rc = 0;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // close() may change errno, so the reason is read first.
    const int lockError = errno;
    ::close(fd);
    if (lockError == EWOULDBLOCK) {
      lock.outcome_ = Outcome::HeldElsewhere;
    } else {
      lock.outcome_ = Outcome::Failed;
      lock.problem_ = "could not lock " + lockFile.string() + ": " + errorText(lockError);
    }
    return lock;
  }
  lock.fd_ = fd;
  lock.outcome_ = Outcome::Held;
  return lock;
}

// The source is left with fd -1, so its destructor closes nothing.
StoreLock::StoreLock(StoreLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      outcome_(std::exchange(other.outcome_, Outcome::None)),
      problem_(std::move(other.problem_)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
    outcome_ = std::exchange(other.outcome_, Outcome::None);
    problem_ = std::move(other.problem_);
  }
  return *this;
}

StoreLock::~StoreLock() { release(); }

void StoreLock::release() {
  // Closing the only descriptor of the open file drops the flock with it.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace cb
