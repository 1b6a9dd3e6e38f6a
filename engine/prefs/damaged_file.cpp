#include "engine/prefs/damaged_file.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/prefs/sync_directory.h"

namespace cb {
namespace {

// SQLite keeps the database's recent writes and locks in these files beside it; moving the
// main file without its write-ahead log would leave that log to be replayed into the new one.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

// More set-aside copies than this within one second means something is looping; stop there.
constexpr int kMaxSameSecond = 1000;

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path out = file;
  out += suffix;
  return out;
}

bool pathTaken(const std::filesystem::path& p) {
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(p, ec);
  // When it cannot even be looked at, treat it as taken rather than risk overwriting it.
  if (ec && ec != std::errc::no_such_file_or_directory) return true;
  return std::filesystem::exists(status);
}

bool nameFree(const std::filesystem::path& candidate) {
  if (pathTaken(candidate)) return false;
  for (const char* suffix : kCompanionSuffixes) {
    if (pathTaken(withSuffix(candidate, suffix))) return false;
  }
  return true;
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

}  // namespace

std::filesystem::path damagedFileName(const std::filesystem::path& file) { return asideName(file, "damaged"); }

std::filesystem::path asideName(const std::filesystem::path& file, std::string_view label) {
  const std::string base = file.filename().string() + "." + std::string(label) + "-" + timestamp();
  std::filesystem::path candidate = file.parent_path() / base;
  for (int n = 2; n <= kMaxSameSecond && !nameFree(candidate); ++n) {
    candidate = file.parent_path() / (base + "-" + std::to_string(n));
  }
  return candidate;
}

namespace {

// Renames `file` to `target` unless something already has that name.
bool renameToFreeName(const std::filesystem::path& file, const std::filesystem::path& target, std::string& error) {
  if (!nameFree(target)) {
    error = "no free name to move it to (last tried " + target.string() + ")";
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(file, target, ec);
  if (ec) {
    error = "could not rename " + file.string() + " to " + target.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> moveDamagedFileAside(const std::filesystem::path& file, std::string& error) {
  const std::filesystem::path target = damagedFileName(file);
  if (!renameToFreeName(file, target, error)) return std::nullopt;
  std::error_code ec;
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moved = {{file, target}};
  for (const char* suffix : kCompanionSuffixes) {
    const auto from = withSuffix(file, suffix);
    if (!pathTaken(from)) continue;
    const auto to = withSuffix(target, suffix);
    std::filesystem::rename(from, to, ec);
    if (ec) {
      error = "could not rename " + from.string() + " to " + to.string() + ": " + ec.message();
      // Put back what was moved: a fresh file next to the old write-ahead log would take it in.
      for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        std::error_code ignored;
        std::filesystem::rename(it->second, it->first, ignored);
      }
      return std::nullopt;
    }
    moved.emplace_back(from, to);
  }
  syncDirectory(file.parent_path());
  return target;
}

std::optional<std::filesystem::path> moveFileAside(const std::filesystem::path& file, std::string_view label,
                                                   std::string& error) {
  const std::filesystem::path target = asideName(file, label);
  if (!renameToFreeName(file, target, error)) return std::nullopt;
  syncDirectory(file.parent_path());
  return target;
}

}  // namespace cb
