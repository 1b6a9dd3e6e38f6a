#pragma once
// One running copy of the game writes a data folder's preferences; any other copy on the same
// folder reads them and saves nothing. Each copy serves reads from its own memory, so two
// writers would each put back what the other had just changed: a won level's coins would
// vanish. The lock is an flock on a small file beside the store; the kernel lets it go when
// the process ends, however it ends, so a crashed copy never leaves the folder locked.
#include <filesystem>
#include <string>

namespace cb {

class StoreLock {
 public:
  enum class Outcome {
    None,          // an empty lock: nothing was asked for
    Held,          // this copy holds it until the lock is destroyed
    HeldElsewhere, // another open store (another copy of the game) holds it
    Failed,        // the lock file could not be made or locked; problem() says why
  };

  StoreLock() = default;
  // Takes the lock at once or reports who has it; never waits.
  static StoreLock take(const std::filesystem::path& lockFile);

  StoreLock(StoreLock&& other) noexcept;
  StoreLock& operator=(StoreLock&& other) noexcept;
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  ~StoreLock();

  Outcome outcome() const { return outcome_; }
  bool held() const { return outcome_ == Outcome::Held; }
  const std::string& problem() const { return problem_; }

 private:
  void release();

  int fd_ = -1;
  Outcome outcome_ = Outcome::None;
  std::string problem_;
};

}  // namespace cb
