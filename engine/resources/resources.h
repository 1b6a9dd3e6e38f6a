#pragma once
// Read-only data files from the assets folder, by name: load("LevelDetails/Level7") reads
// <assets>/LevelDetails/Level7.json. The assets folder is, first to last: the one given to
// setRoot, the CITYBRAWL_ASSETS environment variable, the folder the build was configured
// with, and ./assets.
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/resources/data_node.h"

namespace cb {

class Resources {
 public:
  static void setRoot(const std::filesystem::path& root);
  static void clearRoot();
  // The folder given to setRoot, if any (so a tool can restore it after a run).
  static std::optional<std::filesystem::path> rootOverride();
  static std::filesystem::path root();

  // A missing file, a refused name or malformed JSON gives std::nullopt and one log line.
  static std::optional<DataDocument> load(std::string_view name);
  // Whether the named file is there; silent, for tools that list what they check.
  static bool exists(std::string_view name);
  // Names stay inside the assets folder: no "..", no absolute path, no drive, no backslash.
  static bool isSafeName(std::string_view name);
};

}  // namespace cb
