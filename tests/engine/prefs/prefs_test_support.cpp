/*
 * Supplies the preference tests with scratch folders, file access, a simulated full disk and
 * filtered log text. TempFolder and FileSizeLimit undo their effect when destroyed, so a test that
 * stops early still cleans up. The file helpers report no errors themselves: a missing file or
 * folder reads as empty.
 */
#include "tests/engine/prefs/prefs_test_support.h"

#include "tests/scratch_dir.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace cb::test {

TempFolder::TempFolder() : path_(makeScratchDir("citybrawl-prefs-test-")) {}

TempFolder::~TempFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> folderListing(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
  std::vector<std::filesystem::path> out;
  for (const auto& name : folderListing(dir)) {
    // Searching backwards from position 0 can match only at the start of the name.
    if (name.rfind(prefix, 0) == 0) out.push_back(dir / name);
  }
  return out;
}

std::uintmax_t sizeOr0(const std::filesystem::path& p) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(p, ec);
  return ec ? 0 : size;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  getrlimit(RLIMIT_FSIZE, &saved_);
  // By default SIGXFSZ ends the process. Ignoring it makes an oversized write fail with EFBIG
  // instead.
  previousHandler_ = signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved_;
  // Only the soft limit is lowered; the hard limit stays, so lift() can raise it again without
  // privileges.
  limited.rlim_cur = bytes;
  active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
}

void FileSizeLimit::lift() {
  // Makes the destructor's call harmless after an explicit lift().
  if (!active_) return;
  setrlimit(RLIMIT_FSIZE, &saved_);
  signal(SIGXFSZ, previousHandler_);
  active_ = false;
}

std::vector<std::string> problemLines(const LogBook& book) {
  std::vector<std::string> out;
  for (const auto& line : book.lines()) {
    if (line.level >= LogLevel::Warning) out.push_back(line.text);
  }
  return out;
}

std::string logText(const LogBook& book) {
  std::ostringstream out;
  for (const auto& line : book.lines()) out << "[" << logLevelName(line.level) << "] " << line.text << "\n";
  return out.str();
}

}  // namespace cb::test
