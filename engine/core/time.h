#pragma once
// Game clock. Scaled time drives waits, delayed calls and physics steps; unscaled time
// drives real-time waits. Times are doubles so long soak runs keep frame precision.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cb {

class Time {
 public:
  static constexpr double kFixedStep = 0.02;

  double timeScale() const { return timeScale_; }
  // A scale that is not a number, or infinite, is refused (false) and the clock keeps the
  // one it had: stored, it would make every later time of the run NaN or infinite. Below 0
  // stops the clock; above kMaxTimeScale runs it at that.
  static constexpr double kMaxTimeScale = 100.0;
  bool setTimeScale(double scale) {
    if (!std::isfinite(scale)) return false;
    timeScale_ = std::clamp(scale, 0.0, kMaxTimeScale);
    return true;
  }

  double deltaTime() const { return deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  std::int64_t frameCount() const { return frameCount_; }
  double fixedDeltaTime() const { return kFixedStep; }

  // While play is held (an advert over the game) game time stands still, whatever the
  // time scale says. The scale itself is left as the game set it, so releasing the hold
  // resumes play exactly as it was, the game's own slow-motion pause included. Real time
  // runs on: the advert's own countdown and real-time waits still move.
  void setPlayHeld(bool held) { playHeld_ = held; }
  bool playHeld() const { return playHeld_; }

  // Called once at the start of every frame by the engine.
  void advance(double unscaledDt) {
    unscaledDeltaTime_ = unscaledDt;
    deltaTime_ = playHeld_ ? 0.0 : unscaledDt * timeScale_;
    unscaledTime_ += unscaledDt;
    time_ += deltaTime_;
    ++frameCount_;
  }

  // Fixed steps owed for the time just advanced (game time; none while nearly stopped).
  int takeFixedSteps() {
    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    // A small tolerance keeps 0.02 s steps from slipping a frame through rounding.
    while (fixedAccumulator_ + 1e-9 >= kFixedStep && steps < kMaxStepsPerFrame) {
      fixedAccumulator_ -= kFixedStep;
      ++steps;
    }
    if (steps == kMaxStepsPerFrame) fixedAccumulator_ = 0.0;  // a long stall drops steps rather than spiral
    return steps;
  }

  void reset() { *this = Time{}; }

 private:
  static constexpr int kMaxStepsPerFrame = 8;
  double timeScale_ = 1.0;
  bool playHeld_ = false;
  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  std::int64_t frameCount_ = 0;
};

}  // namespace cb
