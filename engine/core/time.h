#pragma once
// Game clock. Scaled time drives waits, delayed calls and physics steps; unscaled time
// drives real-time waits. Times are doubles so long soak runs keep frame precision.
#include <cstdint>

namespace cb {

class Time {
 public:
  static constexpr double kFixedStep = 0.02;

  double timeScale() const { return timeScale_; }
  void setTimeScale(double scale) { timeScale_ = scale < 0.0 ? 0.0 : scale; }

  double deltaTime() const { return deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  std::int64_t frameCount() const { return frameCount_; }
  double fixedDeltaTime() const { return kFixedStep; }

  // Called once at the start of every frame by the engine.
  void advance(double unscaledDt) {
    unscaledDeltaTime_ = unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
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
  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  std::int64_t frameCount_ = 0;
};

}  // namespace cb
