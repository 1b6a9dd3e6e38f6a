#pragma once
// A handle to one running tween, for chaining its settings:
//   Tweens::of(world()).scale(button, Vec3(1.2f), 0.4f).ease(Ease::OutBounce).loops(-1, LoopType::PingPong);
// It never keeps the tween alive: once the tween has ended (or was killed, or its target
// is gone) every call on the handle does nothing.
#include <functional>
#include <memory>

#include "engine/animation/easing.h"

namespace cb {

enum class LoopType { Restart, PingPong };

struct TweenState;

class Tween {
 public:
  Tween() = default;

  Tween& ease(Ease ease);
  // Passes to play in all: 1 plays once, 2 there and back for PingPong, -1 forever.
  Tween& loops(int count, LoopType type = LoopType::Restart);
  // Counts real time, so it plays on while the game is paused.
  Tween& realtime(bool on = true);
  // Waits this long (on the tween's own clock) before it starts from the target's value then.
  Tween& delay(float seconds);
  // Called once, after the last pass; never for a killed tween or one whose target is gone.
  Tween& onComplete(std::function<void()> fn);

  bool isActive() const;

 private:
  friend class Tweens;
  explicit Tween(const std::shared_ptr<TweenState>& state) : state_(state) {}
  std::weak_ptr<TweenState> state_;
};

}  // namespace cb
