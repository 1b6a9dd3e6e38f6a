#pragma once
// Plain SQL on a store file, to make files the game itself would never write (edited by
// hand, from another program) and to look at what the store really put on disk.
#include <filesystem>
#include <string>

struct sqlite3;

namespace cb::test {

class RawDatabase {
 public:
  explicit RawDatabase(const std::filesystem::path& file);
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;
  ~RawDatabase();

  // Runs the statements; a failure is a test failure.
  void exec(const std::string& sql);
  // The first column of the first row as text ("" when there is no row).
  std::string queryText(const std::string& sql);
  // Closing then leaves recent writes in the write-ahead log, as a crash would.
  void keepWriteAheadLogOnClose();

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace cb::test
