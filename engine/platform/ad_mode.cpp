/*
 * Translates advert modes to names and back by searching one small table in both directions.
 */
#include "engine/platform/ad_mode.h"

#include <array>
#include <utility>

namespace cb {
namespace {

constexpr std::array<std::pair<AdMode, const char*>, 4> kModes{{
    {AdMode::Interactive, "interactive"},
    {AdMode::None, "none"},
    {AdMode::Complete, "complete"},
    {AdMode::Skip, "skip"},
}};

}  // namespace

const char* adModeName(AdMode mode) {
  for (const auto& [m, name] : kModes) {
    if (m == mode) return name;
  }
  // Reached only by a value that is not in the table.
  return "interactive";
}

std::optional<AdMode> adModeFromName(std::string_view name) {
  for (const auto& [m, known] : kModes) {
    // The match is exact, capitals included; on a miss the caller chooses the fallback.
    if (name == known) return m;
  }
  return std::nullopt;
}

// Written out by hand, so a mode added to kModes must be added here too.
const char* adModeNames() { return "interactive, none, complete, skip"; }

}  // namespace cb
