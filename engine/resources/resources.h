#pragma once
// Read-only data files from an assets folder, by name: load("LevelDetails/Level7") reads
// <assets>/LevelDetails/Level7.json. Each engine has its own (Resources::of); tools make one
// for the folder they check. The assets folder is, first to last: the one given to the
// constructor or setRoot, the CITYBRAWL_ASSETS environment variable, the folder the build was
// configured with, and ./assets.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/resources/data_node.h"

namespace cb {

class Engine;
class LogBook;

class Resources {
 public:
  explicit Resources(std::optional<std::filesystem::path> root = std::nullopt) : override_(std::move(root)) {}
  // An engine's: what it reads, and the faults in it, are logged in the engine's book.
  explicit Resources(Engine& engine);
  static Resources& of(Engine& engine);

  void setRoot(const std::filesystem::path& root) { override_ = root; }
  void clearRoot() { override_.reset(); }
  // The folder given to setRoot, if any.
  const std::optional<std::filesystem::path>& rootOverride() const { return override_; }
  std::filesystem::path root() const;
  // The folder used when none is given.
  static std::filesystem::path defaultRoot();

  // A missing file, a refused name or malformed JSON gives std::nullopt and one log line.
  std::optional<DataDocument> load(std::string_view name) const;
  // Whether the named file is there; silent, for tools that list what they check.
  bool exists(std::string_view name) const;
  // Names stay inside the assets folder: no "..", no absolute path, no drive, no backslash.
  static bool isSafeName(std::string_view name);

 private:
  void error(const std::string& line) const;

  std::optional<std::filesystem::path> override_;
  LogBook* log_ = nullptr;
};

}  // namespace cb
