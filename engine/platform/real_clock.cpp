#include "engine/platform/real_clock.h"

#include "engine/core/engine.h"

namespace cb {
namespace {

std::optional<double> engineTime() {
  if (!Engine::hasCurrent()) return std::nullopt;
  return Engine::current().time().unscaledTime();
}

}  // namespace

// Made before any engine runs, everything the first engine counts happened after this.
RealClock::RealClock() : lastSeen_(Engine::hasCurrent() ? engineTime() : std::optional<double>(0.0)) {}

void RealClock::observe() {
  const std::optional<double> seen = engineTime();
  if (!seen) return;
  if (lastSeen_ && *seen >= *lastSeen_ && !held_) counted_ += *seen - *lastSeen_;
  // An earlier reading than last time means a different engine: count on from here.
  lastSeen_ = seen;
}

double RealClock::now() {
  observe();
  return counted_;
}

void RealClock::setHeld(bool held) {
  observe();
  held_ = held;
}

}  // namespace cb
