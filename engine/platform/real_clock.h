#pragma once
// Seconds of real (unscaled) time a service has lived through, read from the current
// engine's clock. It only ever moves forward: when the engine is replaced (a new run, a
// test's fresh engine) it carries on from where it was instead of jumping back to zero.
// It can be held still, which is how a global pause freezes playback positions.
#include <optional>

namespace cb {

class RealClock {
 public:
  RealClock();

  // Real seconds counted so far (time held still not included).
  double now();
  // While held, time passes without being counted.
  void setHeld(bool held);
  bool held() const { return held_; }

 private:
  void observe();

  double counted_ = 0.0;
  std::optional<double> lastSeen_;  // the engine's unscaled time at the last look
  bool held_ = false;
};

}  // namespace cb
