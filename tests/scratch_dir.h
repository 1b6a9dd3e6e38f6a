#pragma once
// A folder of one's own under the system's temporary folder, for a test, tool or benchmark.
// mkdtemp picks a name no one else has and makes it in one step, so suites, presets and CI
// jobs running side by side on one machine never share one, whatever their process ids.
// The caller removes it when done.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cb::test {

inline std::filesystem::path makeScratchDir(std::string_view prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder like " + pattern);
  return pattern;
}

}  // namespace cb::test
