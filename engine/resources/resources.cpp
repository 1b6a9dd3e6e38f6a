/*
 * Finds, reads and parses data files by resource name. load() passes the name through refusal(),
 * adds the extension, joins it to root() and hands the bytes to DataDocument::parse along with its
 * own log book, so read faults and data faults end up in the same place. The root is worked out
 * afresh on each call, so a changed override takes effect from the next load.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/runtime/engine.h"

namespace cb {
namespace {

// Data files are small; anything this large is a damaged or wrong file, not level data.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

std::string fileNameFor(std::string_view name) { return std::string(name) + ".json"; }

// Why a name is refused, or empty when it is fine.
std::string refusal(std::string_view name) {
  if (name.empty()) return "the name is empty";
  // Paths reach the system as NUL-terminated text, which would cut the name short there.
  if (name.find('\0') != std::string_view::npos) return "the name holds a NUL character";
  if (name.find('\\') != std::string_view::npos) return "the name holds a backslash";
  if (name.find(':') != std::string_view::npos) return "the name holds a drive or scheme";
  // front() needs a name that isn't empty, so the first test has to stay ahead of this one.
  if (name.front() == '/') return "absolute paths are not allowed";
  std::size_t start = 0;
  // The <= lets a trailing slash be seen: for "a/" the second round starts at 2, the size, and
  // finds an empty part.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty()) return "the name has an empty path component";
    // Compares whole components, so "a..b" is still allowed.
    if (part == "..") return "the name climbs out of the assets folder";
    start = end + 1;
  }
  return {};
}

}  // namespace

// Keeps a pointer to the engine's book, which must outlive this object. No override is set, so the
// default folder applies.
Resources::Resources(Engine& engine) : log_(&engine.log()) {}

Resources& Resources::of(Engine& engine) { return engine.service<Resources>(); }

void Resources::error(const std::string& line) const {
  // Instances made without an engine have no book and write to the shared log.
  if (log_) {
    log_->error(line);
  } else {
    Log::error(line);
  }
}

std::filesystem::path Resources::root() const { return override_ ? *override_ : defaultRoot(); }

std::filesystem::path Resources::defaultRoot() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("CITYBRAWL_ASSETS"); env != nullptr && *env != '\0') {
    return std::filesystem::path(env);
  }
#ifdef CITYBRAWL_ASSETS_DIR
  return std::filesystem::path(CITYBRAWL_ASSETS_DIR);
#else
  return std::filesystem::path("assets");
#endif
}

bool Resources::isSafeName(std::string_view name) { return refusal(name).empty(); }

bool Resources::exists(std::string_view name) const {
  if (!isSafeName(name)) return false;
  std::error_code ec;
  // The error_code form reports a failed lookup as false instead of throwing.
  return std::filesystem::is_regular_file(root() / fileNameFor(name), ec);
}

std::optional<DataDocument> Resources::load(std::string_view name) const {
  if (const std::string why = refusal(name); !why.empty()) {
    // The name may hold anything; the log shows it up to a NUL at most.
    error("Resources: refused resource name '" + std::string(name.substr(0, name.find('\0'))) +
               "': " + why);
    return std::nullopt;
  }
  const std::string fileName = fileNameFor(name);
  try {
    const std::filesystem::path path = root() / fileName;
    // Checked on the opened file itself, so a pipe or device put in a data file's place is
    // refused without being waited on.
    FileReadResult read = readRegularFile(path, kMaxFileBytes);
    switch (read.status) {
      // parse logs its own faults, so nothing is added here when it returns std::nullopt.
      case FileReadStatus::Read: return DataDocument::parse(fileName, read.bytes, log_);
      case FileReadStatus::Missing:
      case FileReadStatus::NotRegular:
        error("Resources: " + fileName + ": file not found in the assets folder " + root().string() +
                   (read.status == FileReadStatus::NotRegular ? " (" + read.error + ")" : std::string()));
        return std::nullopt;
      case FileReadStatus::TooLarge: error("Resources: " + fileName + ": file is too large"); return std::nullopt;
      // Leaves the switch for the general message below, which carries the reader's reason.
      case FileReadStatus::Failed: break;
    }
    error("Resources: " + fileName + ": could not be read: " + read.error);
    return std::nullopt;
  } catch (const std::exception& e) {
    // Building paths and strings can throw; here that becomes a logged std::nullopt like the other
    // failures.
    error("Resources: " + fileName + ": could not be read: " + e.what());
    return std::nullopt;
  }
}

}  // namespace cb
