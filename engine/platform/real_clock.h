#pragma once
// Seconds of real (unscaled) time a service has lived through, read from its engine's clock.
// It can be held still, which is how a pause freezes playback positions.
#include <optional>

namespace cb {

class Time;

class RealClock {
 public:
  // Counts from the clock's time now; the clock must outlive this (both belong to one engine).
  explicit RealClock(const Time& clock);

  // Real seconds counted so far (time held still not included).
  double now();
  // While held, time passes without being counted.
  void setHeld(bool held);
  bool held() const { return held_; }

 private:
  void observe();

  const Time* clock_;
  double counted_ = 0.0;
  double lastSeen_;  // the clock's unscaled time at the last look
  bool held_ = false;
};

}  // namespace cb
