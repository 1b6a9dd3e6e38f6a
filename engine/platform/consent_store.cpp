/*
 * Keeps the consent answer in memory, backed by a one-word file. The first load reads the file and
 * later ones return the remembered result; a save updates memory first and then replaces the file,
 * so this run sees the new answer even if the disk refuses it. Failures are logged, and a failed
 * read leaves the question unanswered.
 */
#include "engine/platform/consent_store.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/prefs/damaged_file.h"
#include "engine/prefs/sync_directory.h"

namespace cb {
namespace {

constexpr const char* kGranted = "granted";
constexpr const char* kDenied = "denied";
// The file only ever holds one word; anything longer is not ours.
constexpr std::streamsize kMaxBytes = 64;

std::string trimmed(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// write may take only part of the bytes, so the loop goes on from where it stopped, and a call
// interrupted by a signal is tried again.
bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FileConsentStore::FileConsentStore(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}

std::optional<bool> FileConsentStore::load() {
  if (loaded_) return answer_;
  // Set before reading, so a failed read is neither repeated nor logged again by later calls.
  loaded_ = true;
  const std::filesystem::path path = file();
  // Only a regular file is read: a pipe or a device under this name would hang the start.
  const FileReadResult read = readRegularFilePrefix(path, static_cast<std::size_t>(kMaxBytes) + 1);
  if (read.status == FileReadStatus::Missing) return answer_;
  // A read error leaves the file in place, since its content may still be good. Something that is
  // not a regular file goes on instead, with an empty word, and is moved aside as damaged.
  if (read.status != FileReadStatus::Read && read.status != FileReadStatus::NotRegular) {
    Log::error("Advertising: cannot read " + path.string() + " (" + read.error + "); asking for consent again");
    return answer_;
  }
  const std::string word = read.status == FileReadStatus::Read ? trimmed(read.bytes) : std::string();
  if (word == kGranted) {
    answer_ = true;
  } else if (word == kDenied) {
    answer_ = false;
  } else {
    std::string error;
    if (auto aside = moveDamagedFileAside(path, error)) {
      Log::warning("Advertising: consent file is damaged; moved to " + aside->string() + "; asking again");
    } else {
      Log::warning("Advertising: consent file is damaged and could not be moved aside (" + error + "); asking again");
    }
  }
  return answer_;
}

bool FileConsentStore::save(bool granted) {
  // Also stops a later load from replacing this answer with what is on disk.
  loaded_ = true;
  answer_ = granted;
  const std::filesystem::path path = file();
  std::filesystem::path temp = path;
  // The temporary file sits in the same folder, hence on the same file system, which rename needs
  // to replace the old file in one step.
  temp += ".tmp";
  auto fail = [&](const std::string& what, int err) {
    Log::error("Advertising: could not save consent to " + path.string() + ": " + what + ": " +
               std::strerror(err) + "; it holds for this run only");
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
  };

  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) return fail("cannot make the folder", ec.value());

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create " + temp.filename().string(), errno);
  const std::string bytes = std::string(granted ? kGranted : kDenied) + "\n";
  // The bytes must be on disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
    // Kept now because close may overwrite errno.
    const int err = errno;
    ::close(fd);
    return fail("cannot write", err);
  }
  if (::close(fd) != 0) return fail("cannot write", errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace the old file", errno);
  // The new file is already in place by now, so a failed flush of the folder is only a warning and
  // the save still counts.
  if (!syncDirectory(folder_)) {
    Log::warning("Advertising: consent saved, but its folder could not be flushed to disk");
  }
  return true;
}

std::unique_ptr<ConsentStore> makeConsentStore(const std::optional<std::filesystem::path>& dataFolder) {
  // An empty path counts as no folder.
  if (dataFolder && !dataFolder->empty()) return std::make_unique<FileConsentStore>(*dataFolder);
  return std::make_unique<MemoryConsentStore>();
}

}  // namespace cb
