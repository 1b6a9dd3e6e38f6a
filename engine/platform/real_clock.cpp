/*
 * Sums the forward steps of unscaled time between looks, leaving out held stretches and backward
 * jumps.
 */
#include "engine/platform/real_clock.h"

#include "engine/core/time.h"

namespace cb {

RealClock::RealClock(const Time& clock) : clock_(&clock), lastSeen_(clock.unscaledTime()) {}

void RealClock::observe() {
  const double seen = clock_->unscaledTime();
  if (seen >= lastSeen_ && !held_) counted_ += seen - lastSeen_;
  lastSeen_ = seen;
}

double RealClock::now() {
  observe();
  return counted_;
}

void RealClock::setHeld(bool held) {
  // Settles the time up to now under the old state before it changes.
  observe();
  held_ = held;
}

}  // namespace cb
