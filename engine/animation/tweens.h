#pragma once
// Tweens of an object's scale, local rotation and local position, one manager per engine.
// The manager ticks once per frame in the late update of a hidden object that survives
// scene loads (made on first use), so a kill in any frame update lands before the tick.
// A tween made during a frame starts moving on the next one, whoever made it. A new tween
// of a property (scale, local rotation or local position) of an object takes that property
// over: an earlier one still running on it ends where it stands, without its callback.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace cb {

class LogBook;
class Time;
class World;
struct TweenState;

class Tweens {
 public:
  // The clock and book are the engine's, which outlive its world's tweens.
  Tweens(const Time& clock, LogBook& log) : clock_(&clock), log_(&log) {}
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;
  ~Tweens();

  // The manager of this world (made on first use), ticked by its frames and its clock. A
  // tween is always kept by its target's world's manager, whichever one it was asked of.
  static Tweens& of(World& world);

  Tween scale(ObjectRef target, Vec3 to, float seconds);
  Tween localRotation(ObjectRef target, Quat to, float seconds);
  Tween localPosition(ObjectRef target, Vec3 to, float seconds);

  // Ends where it stands, without its completion callback.
  void kill(const Tween& tween);
  void killAll(ObjectRef target);
  // Tweens playing or waiting out a delay.
  std::size_t activeCount() const;

  const Time& clock() const { return *clock_; }
  LogBook& log() const { return *log_; }

  // Moves every tween on by one frame of the given clocks.
  void tick(double scaledDt, double unscaledDt);

 private:
  Tween add(ObjectRef target, float seconds, const std::shared_ptr<TweenState>& state);

  const Time* clock_;
  LogBook* log_;
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace cb
