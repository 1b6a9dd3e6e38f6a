#pragma once
// A scratch folder for one test, removed afterwards, of a name no other run shares.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/scratch_dir.h"

namespace cb::test {

class TempFolder {
 public:
  TempFolder() : path_(makeScratchDir("citybrawl-test-")) {}
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes text to a path relative to the folder, making folders on the way.
  std::filesystem::path write(const std::filesystem::path& relative, std::string_view text) const {
    const auto full = path_ / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << text;
    return full;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace cb::test
