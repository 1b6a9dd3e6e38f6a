#pragma once
// A scratch folder per test (never the player's real data folder) and small file helpers.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace cb::test {

class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);
// Names of the entries directly in `dir`, sorted.
std::vector<std::string> folderListing(const std::filesystem::path& dir);
// Entries of `dir` whose names start with `prefix`, sorted.
std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& dir, const std::string& prefix);

// The file's size, or 0 when it is missing.
std::uintmax_t sizeOr0(const std::filesystem::path& p);

// Makes the disk "full" for this process: writes past `bytes` in any file fail with EFBIG.
// Unlike a write-protected folder, this holds for root too.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() { lift(); }
  void lift();
  bool active() const { return active_; }

 private:
  rlimit saved_{};
  sighandler_t previousHandler_ = SIG_DFL;
  bool active_ = false;
};

// Log lines at warning or error level, and the whole log as text for failure messages.
std::vector<std::string> problemLines(const LogBook& book);
std::string logText(const LogBook& book);

// Quiet log, and a book of what this test's stores wrote.
class PrefsTest : public ::testing::Test {
 protected:
  PrefsTest() { Log::setEcho(false); }
  // What is written from here on goes to a new book; the old one is gone.
  void readLogFromHere() { book_.emplace(); }
  const LogBook& book() const { return *book_; }
  std::vector<std::string> problemLines() const { return test::problemLines(book()); }
  std::string logText() const { return test::logText(book()); }

  std::optional<LogBook> book_{std::in_place};
  TempFolder folder;
};

}  // namespace cb::test
